#include "cli/check/problems.h"

#include "cli/check/draw.h"
#include "cli/check/line.h"
#include "cli/io/input.h"
#include "cli/io/output.h"
#include "cli/run/answer.h"
#include "cli/run/reader.h"
#include "cli/text/parse.h"
#include "cli/text/quote.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>

#include <sys/random.h>
#include <unistd.h>

namespace cli::detail {

namespace {

char check_output_buffer[Output::capacity];
constinit Output the_check_output(check_output_buffer);

// The numbers of a program's example, one blank between each two, as the other problems are.
std::string example_line(const Program& program)
{
    std::string text;
    for (std::string_view rest = program.example_input; !rest.empty();) {
        const std::size_t start = rest.find_first_not_of(" \t\n");
        if (start == std::string_view::npos)
            break;
        rest.remove_prefix(start);
        const std::size_t end = std::min(rest.find_first_of(" \t\n"), rest.size());
        text.append(text.empty() ? "" : " ").append(rest.substr(0, end));
        rest.remove_prefix(end);
    }
    return text;
}

// A problem anywhere in the range: every int as likely, a decimal of any size.
std::string anywhere(const Binding& binding, Draw& draw)
{
    std::vector<std::string> numbers;
    for (const Kind kind : binding.kinds)
        numbers.push_back(kind == Kind::integer ? std::to_string(draw.any()) : draw.decimal());
    return joined(numbers);
}

// A problem anywhere among the small ones: mostly ints of one or two digits, now and then as
// long as --small allows, and decimals of up to two places below 10.
std::string anywhere_small(const Binding& binding, const Judge& judge, Draw& draw)
{
    const auto small_integer = [&] {
        switch (draw.below(5)) {
        case 0:
        case 1:
            return draw.small();
        case 2:
        case 3:
            return draw.within(-99, 99);
        default:
            return draw.within(-judge.small, judge.small);
        }
    };
    std::vector<std::string> numbers;
    for (const Kind kind : binding.kinds)
        numbers.push_back(kind == Kind::integer ? std::to_string(small_integer()) : draw.hundredths(1000));
    return joined(numbers);
}

// A problem as the exercise draws it, or now and then anywhere. Of the exercise's problems many
// are too large for --small and drawn again, so that the few small values it names come over and
// over: there more come from anywhere.
std::string drawn(const Binding& binding, const Judge& judge, Draw& draw, bool small)
{
    if (draw.chance(small ? 35 : 15) || judge.problem == nullptr)
        return small ? anywhere_small(binding, judge, draw) : anywhere(binding, draw);
    return small && judge.small_problem != nullptr ? judge.small_problem(draw) : judge.problem(draw);
}

} // namespace

Output& check_output()
{
    return the_check_output;
}

Outcome answer_of(const Binding& binding, std::string_view line, std::string& text)
{
    text.clear();
    standard_output.send_to(&text);
    Input input(standard_output, line, line.size());
    NumberReader reader(input, true, binding.kinds.size());
    const Outcome outcome = binding.answer(reader);
    standard_output.flush();
    return outcome;
}

bool allowed(const Binding& binding, const Judge& judge, std::string_view line)
{
    static std::string ignored;
    return judge.defined(line) && answer_of(binding, line, ignored) == Outcome::answered;
}

bool erring(const Binding& binding, std::string_view line)
{
    static std::string ignored;
    return answer_of(binding, line, ignored) == Outcome::out_of_range;
}

bool is_small(const Binding& binding, const Judge& judge, std::string_view line)
{
    const std::vector<std::string_view> tokens = tokens_of(line);
    for (std::size_t i = 0; i < tokens.size() && i < binding.kinds.size(); ++i) {
        const std::string_view token = tokens[i];
        if (binding.kinds[i] == Kind::integer) {
            const std::int64_t value = parse_integer(token).value;
            if (value < -judge.small || value > judge.small)
                return false;
            continue;
        }
        // Typed as digits and a point, two places at the most: no exponent, no long fraction.
        const std::size_t point = token.find('.');
        if (token.find_first_not_of("-0123456789.") != std::string_view::npos ||
            (point != std::string_view::npos && token.size() - point - 1 > 2))
            return false;
        const float value = parse_decimal(token).value;
        if (!(std::fabs(value) <= static_cast<float>(judge.small)))
            return false;
    }
    return true;
}

bool may_give(const Binding& binding, const Judge& judge, Choice choice, std::string_view line, bool error)
{
    if (choice.small && !is_small(binding, judge, line))
        return false;
    return error ? erring(binding, line) : allowed(binding, judge, line);
}

std::uint64_t random_seed()
{
    std::uint64_t seed = 0;
    if (getrandom(&seed, sizeof seed, 0) != sizeof seed)
        seed = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
            static_cast<std::uint64_t>(getpid());
    return seed % 1000000000;
}

std::string problem_at(
    const Binding& binding, const Judge& judge, std::uint64_t seed, std::uint64_t index, Choice choice)
{
    if (index == 0)
        return example_line(binding.program);
    // Then the exercise's edges, the smallest case of each, on every seed; one the exercise is
    // not defined on, or this program does not answer, or not small where small ones are asked
    // for, is drawn as any other.
    if (index <= judge.edges.size() && may_give(binding, judge, choice, judge.edges[index - 1], false))
        return std::string(judge.edges[index - 1]);
    // Each problem from a generator of its own, so that it depends on its index alone.
    const std::uint64_t own_seed = seed ^ (index * 0x9e3779b97f4a7c15);
    // The problems with an error come from another generator, so that every other problem is
    // the one drawn without --strict. An exercise may have none, or none among small problems:
    // after a hundred tries the problem is drawn as without --strict.
    if (choice.strict) {
        Draw erring_draw(Draw(own_seed ^ 0x2545f4914f6cdd1d).bits());
        const bool with_error = erring_draw.chance(20);
        for (int attempt = 0; with_error && attempt < 100; ++attempt) {
            std::string line = drawn(binding, judge, erring_draw, choice.small);
            if (may_give(binding, judge, choice, line, true))
                return line;
        }
    }
    Draw draw(Draw(own_seed).bits());
    for (int attempt = 0; attempt < 1000; ++attempt) {
        std::string line = drawn(binding, judge, draw, choice.small);
        if (may_give(binding, judge, choice, line, false))
            return line;
    }
    return example_line(binding.program);
}

int generate(const Binding& binding, const Judge& judge, const Arguments& arguments, Messages& messages)
{
    const std::uint64_t seed = arguments.seed.value_or(random_seed());
    const Choice choice{arguments.small, false};
    const bool json = arguments.format == Format::json;
    Output& out = check_output();
    std::string answer;
    for (std::uint64_t i = 0; i < arguments.count && !out.failed(); ++i) {
        const std::string line = problem_at(binding, judge, seed, i, choice);
        if (arguments.answers)
            answer_of(binding, line, answer);
        if (json) {
            // One object a line, as JSON Lines readers take them.
            out.put("{\"problem\":");
            out.put(quoted(line, Quoting::json));
            if (arguments.answers) {
                out.put(",\"answer\":");
                out.put(quoted(answer, Quoting::json));
            }
            out.put("}\n");
        } else {
            // A block a problem: its line, its answer, and a blank line, which no answer has.
            out.put(line);
            out.put('\n');
            if (arguments.answers) {
                out.put(answer);
                out.put('\n');
            }
        }
    }
    const int status = finish(out, messages);
    // Told after the problems, on a terminal, where it does not go into a file of them.
    if (status == 0 && !arguments.seed && isatty(STDERR_FILENO) == 1)
        messages.report(
            "--seed " + std::to_string(seed) + (arguments.small ? " --small" : "") + " makes these problems again");
    return status;
}

} // namespace cli::detail
