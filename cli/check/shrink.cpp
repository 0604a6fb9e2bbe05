#include "cli/check/shrink.h"

#include "cli/check/draw.h"
#include "cli/check/line.h"
#include "cli/check/problems.h"
#include "cli/text/parse.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace cli::detail {

namespace {

constexpr int shrinking_runs = 2000;

// How simple a problem is: fewer characters first (fewer digits, fewer signs), then numbers
// nearer zero.
std::pair<std::size_t, double> simplicity(std::string_view line)
{
    double magnitudes = 0;
    for (const std::string_view token : tokens_of(line)) {
        double value = 0;
        std::from_chars(token.data(), token.data() + token.size(), value);
        magnitudes += std::fabs(value);
    }
    return {line.size(), magnitudes};
}

// Numbers simpler than an int: the digits, the powers of ten below it, it cut to fewer digits,
// halved and one nearer zero, and some below it drawn from `draw`, each with either sign.
std::vector<std::string> simpler_integers(std::string_view token, Draw& draw)
{
    const auto value = static_cast<std::int64_t>(parse_integer(token).value);
    const std::int64_t magnitude = value < 0 ? -value : value;
    std::vector<std::int64_t> magnitudes = {magnitude / 2, magnitude - 1};
    for (std::int64_t digit = 0; digit < 10; ++digit)
        magnitudes.push_back(digit);
    for (std::int64_t power = 10; power <= magnitude; power *= 10) {
        magnitudes.push_back(power);
        magnitudes.push_back(magnitude / power);
        magnitudes.push_back(magnitude / power * power);
    }
    // And some of every length up to its own, below it: integer steps only, so that the same seed
    // shrinks to the same problem on every machine.
    const auto digits = static_cast<std::uint64_t>(std::to_string(magnitude).size());
    for (int i = 0; i < 12 && magnitude > 10; ++i) {
        std::int64_t bound = 1;
        for (std::uint64_t d = draw.below(digits) + 1; d > 0; --d)
            bound *= 10;
        magnitudes.push_back(
            static_cast<std::int64_t>(draw.below(static_cast<std::uint64_t>(std::min(bound, magnitude)))));
    }
    std::vector<std::string> texts;
    for (const std::int64_t m : magnitudes) {
        for (const std::int64_t v : {m, -m})
            if (v >= -2147483648LL && v <= 2147483647LL)
                texts.push_back(std::to_string(v));
    }
    return texts;
}

// Numbers simpler than a decimal: small whole numbers and halves, it with fewer significant
// digits, without its sign, and cut to a whole number.
std::vector<std::string> simpler_decimals(std::string_view token)
{
    const float value = parse_decimal(token).value;
    std::vector<std::string> texts = {"0", "1", "-1", "2", "-2", "0.5", "-0.5", "0.1", Draw::text_of(std::fabs(value)),
        std::to_string(static_cast<long long>(std::trunc(value)))};
    for (int digits = 1; digits < 9; ++digits) {
        char text[64];
        const char* const end =
            std::to_chars(text, text + sizeof text, static_cast<double>(value), std::chars_format::general, digits).ptr;
        texts.push_back(
            Draw::text_of(parse_decimal(std::string_view(text, static_cast<std::size_t>(end - text))).value));
    }
    std::erase_if(texts, [](const std::string& text) { return parse_decimal(text).error != ParseError::none; });
    return texts;
}

// The problems one step simpler than `line`, that may be given, simplest first.
std::vector<std::string> simpler_problems(
    std::string_view line, const Binding& binding, const Judge& judge, Choice choice, bool error, Draw& draw)
{
    const std::vector<std::string_view> views = tokens_of(line);
    const std::vector<std::string> tokens(views.begin(), views.end());
    std::vector<std::string> lines;
    const auto consider = [&](std::string simpler) {
        if (simplicity(simpler) < simplicity(line) && std::ranges::find(lines, simpler) == lines.end() &&
            may_give(binding, judge, choice, simpler, error))
            lines.push_back(std::move(simpler));
    };
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const std::vector<std::string> replacements =
            binding.kinds[i] == Kind::integer ? simpler_integers(tokens[i], draw) : simpler_decimals(tokens[i]);
        for (const std::string& replacement : replacements) {
            std::vector<std::string> one = tokens;
            one[i] = replacement;
            consider(joined(one));
            std::vector<std::string> all = tokens;
            std::ranges::replace(all, tokens[i], replacement);
            consider(joined(all));
        }
    }
    std::ranges::sort(lines, [](const std::string& a, const std::string& b) { return simplicity(a) < simplicity(b); });
    return lines;
}

} // namespace

Shrunk shrink(const Failure& failure, const Binding& binding, const Judge& judge, Choice choice, Scheduler& scheduler,
    std::size_t command, std::uint64_t seed)
{
    Shrunk shrunk{Scheduler::Ended::all_ran, failure};
    Failure& best = shrunk.simplest;
    Draw draw(seed ^ 0x5f3759df);
    int runs_left = shrinking_runs;
    std::string expected;
    while (runs_left > 0) {
        std::vector<std::string> lines =
            simpler_problems(best.input, binding, judge, choice, best.error_expected, draw);
        lines.resize(std::min(lines.size(), static_cast<std::size_t>(runs_left)));
        if (lines.empty())
            break;
        runs_left -= static_cast<int>(lines.size());
        // The first in the order of simplicity that fails the same way, not the first to end: the
        // lines start in that order and are judged in it as their runs end, and once one fails so,
        // no line after it can be the one and no more start. The allowance counts every line of a
        // round, run or not, so that where it runs out does not depend on -j.
        std::vector<std::optional<Finished>> runs(lines.size());
        std::size_t judged = 0; // the lines before it passed, or failed in another way
        std::optional<Failure> simpler;
        shrunk.ended = scheduler.run(
            lines.size(),
            [&](std::uint64_t index) {
                return Scheduler::Task{command, lines[index]};
            },
            [&](std::uint64_t index, Scheduler::Task&& /*task*/, const Finished& run) {
                runs[index] = run;
                for (; judged < lines.size() && runs[judged] && !simpler; ++judged) {
                    answer_of(binding, lines[judged], expected);
                    Failure tried = failure_of(best.index, lines[judged], *runs[judged], expected, best.error_expected);
                    if (tried.verdict != Verdict::passed && tried.kind == best.kind)
                        simpler = std::move(tried);
                }
            },
            [&] { return simpler.has_value(); });
        if (shrunk.ended != Scheduler::Ended::all_ran)
            return shrunk;
        if (!simpler)
            break;
        best = std::move(*simpler);
    }
    return shrunk;
}

} // namespace cli::detail
