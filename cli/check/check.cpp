#include "cli/check/check.h"

#include "cli/check/draw.h"
#include "cli/check/hints.h"
#include "cli/check/problems.h"
#include "cli/check/spawn.h"
#include "cli/io/output.h"
#include "cli/run/answer.h"
#include "cli/run/processors.h"
#include "cli/text/quote.h"
#include "cli/usage/help.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <vector>

#include <unistd.h>

namespace cli::detail {

namespace {

// How much of a line of output the report shows.
constexpr std::size_t shown_bytes = 200;

// The report goes to standard output through an Output of its own: standard_output, to which
// the computations print, is kept in memory.
char report_buffer[Output::capacity];
constinit Output report(report_buffer);

// Writes the parts of a report line one after another: text, chars and ints.
template <typename... Parts>
void say(const Parts&... parts)
{
    (report.put(parts), ...);
}

// How a run failed, the first that applies.
enum class Verdict : unsigned char { passed, timed_out, too_much_output, killed, exit_status, no_output, wrong_answer };

Verdict judged(const Finished& run, std::string_view expected)
{
    switch (run.end) {
    case Finished::End::timed_out:
        return Verdict::timed_out;
    case Finished::End::too_much_output:
        return Verdict::too_much_output;
    case Finished::End::killed:
        return Verdict::killed;
    case Finished::End::exited:
        break;
    }
    if (run.status != 0)
        return Verdict::exit_status;
    if (run.out.empty())
        return Verdict::no_output;
    return run.out == expected ? Verdict::passed : Verdict::wrong_answer;
}

std::string signal_name(int signal)
{
    const char* const name = sigabbrev_np(signal);
    return name != nullptr ? std::string("SIG").append(name) : std::string("signal ").append(std::to_string(signal));
}

struct Failure {
    std::uint64_t index;
    std::string input;
    Verdict failing;
    int status; // the exit status or the signal
    std::string expected;
    std::string received;
    std::string error_line; // the first line of its standard error
};

// A failed run, as the report shows it.
Failure failure_of(std::uint64_t index, std::string line, const Finished& run, std::string expected)
{
    const std::size_t line_end = run.err.find('\n');
    return {index, std::move(line), judged(run, expected), run.status, std::move(expected), run.out,
        run.err.substr(0, line_end)};
}

std::string failure_kind(const Failure& failure, double timeout)
{
    switch (failure.failing) {
    case Verdict::passed:
        break;
    case Verdict::timed_out: {
        char seconds[32];
        const char* const end = std::to_chars(seconds, seconds + sizeof seconds, timeout).ptr;
        return std::string("timed out after ").append(seconds, static_cast<std::size_t>(end - seconds)).append(" s");
    }
    case Verdict::too_much_output:
        return "too much output (more than 64 KiB)";
    case Verdict::killed:
        return std::string("killed by ").append(signal_name(failure.status));
    case Verdict::exit_status:
        return std::string("exit status ").append(std::to_string(failure.status));
    case Verdict::no_output:
        return "no output";
    case Verdict::wrong_answer:
        return "wrong answer";
    }
    return "passed";
}

// replaces; elsewhere nothing.
class Progress {
public:
    Progress(std::string_view program, std::uint64_t total)
        : program_(program), total_(total), shown_(isatty(STDERR_FILENO) == 1)
    { }

    void done(std::uint64_t count)
    {
        const auto now = std::chrono::steady_clock::now();
        if (!shown_ || now - last_ < std::chrono::milliseconds(100))
            return;
        last_ = now;
        char text[128];
        const int size =
            std::snprintf(text, sizeof text, "\r%.*s --check: %llu of %llu", static_cast<int>(program_.size()),
                program_.data(), static_cast<unsigned long long>(count), static_cast<unsigned long long>(total_));
        [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, text, static_cast<std::size_t>(size));
    }

    void clear() const
    {
        if (shown_) [[maybe_unused]]
            const ssize_t written = write(STDERR_FILENO, "\r\033[K", 4);
    }

private:
    std::string_view program_;
    std::uint64_t total_;
    bool shown_;
    std::chrono::steady_clock::time_point last_;
};

// How simple a problem is: fewer characters first (fewer digits, fewer signs), then numbers
// nearer zero.
std::pair<std::size_t, double> simplicity(std::string_view line)
{
    double magnitudes = 0;
    for (std::size_t at = 0; at < line.size();) {
        const std::size_t end = std::min(line.find(' ', at), line.size());
        double value = 0;
        std::from_chars(line.data() + at, line.data() + end, value);
        magnitudes += std::fabs(value);
        at = end + 1;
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

std::vector<std::string> tokens_of(std::string_view line)
{
    std::vector<std::string> tokens;
    for (std::size_t at = 0; at <= line.size();) {
        const std::size_t end = std::min(line.find(' ', at), line.size());
        tokens.emplace_back(line.substr(at, end - at));
        at = end + 1;
    }
    return tokens;
}

std::string joined(const std::vector<std::string>& tokens)
{
    std::string line;
    for (const std::string& token : tokens)
        line.append(line.empty() ? "" : " ").append(token);
    return line;
}

class Checker {
public:
    Checker(const Binding& binding, const Judge& judge, const Arguments& arguments, std::uint64_t seed)
        : binding_(binding), judge_(judge), arguments_(arguments), seed_(seed),
          jobs_(arguments.jobs != 0 ? arguments.jobs : processors_allowed()),
          runs_(arguments.command,
              std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::duration<double>(arguments.timeout))),
          hints_(judge)
    { }

    // The exit status.
    int run(Messages& messages);

private:
    static constexpr std::size_t shown_failures = 5;
    static constexpr int shrinking_runs = 2000;

    // Starts the command on a problem; false with a message if it cannot be started.
    bool start(std::uint64_t tag, const std::string& line, Messages& messages);
    // The runs of a set of problems, in their order; nothing if the check was interrupted.
    std::optional<std::vector<Finished>> run_all(const std::vector<std::string>& lines, Messages& messages);
    std::optional<Failure> shrunk(const Failure& failure, Messages& messages);
    void write_failure(const Failure& failure, std::string_view title);
    void write_run_line(std::string_view label, std::string_view line);
    int interrupted(Messages& messages);

    const Binding& binding_;
    const Judge& judge_;
    const Arguments& arguments_;
    std::uint64_t seed_;
    unsigned jobs_;
    Runs runs_;
    Hints hints_;
    std::vector<Failure> first_failures_; // the earliest, in order
    std::uint64_t failed_ = 0;
    bool start_failed_ = false;
};

bool Checker::start(std::uint64_t tag, const std::string& line, Messages& messages)
{
    const int error = runs_.start(tag, line + "\n");
    if (error == 0)
        return true;
    Message& message =
        messages.begin().append("cannot run ").append_quoted(arguments_.command.front(), Message::most_shown);
    message.append(": ").append(std::strerror(error));
    messages.send();
    start_failed_ = true;
    return false;
}

int Checker::interrupted(Messages& messages)
{
    const int signal = runs_.stop_signal();
    messages.report("interrupted; every run of the command has been stopped");
    // Ended by the same signal, as a shell expects of a program it interrupted.
    static_cast<void>(std::signal(signal, SIG_DFL));
    static_cast<void>(std::raise(signal));
    return 128 + signal;
}

int Checker::run(Messages& messages)
{
    const std::uint64_t total = arguments_.count;
    Progress progress(binding_.program.name, total);
    std::uint64_t next = 0;
    std::uint64_t done = 0;
    std::vector<std::pair<std::uint64_t, std::string>> running;
    std::string expected;
    while (done < total) {
        while (next < total && runs_.running() < jobs_) {
            std::string line = problem_at(binding_, judge_, seed_, next);
            if (!start(next, line, messages))
                return 2;
            running.emplace_back(next, std::move(line));
            ++next;
        }
        const std::optional<Finished> finished = runs_.wait();
        if (!finished) {
            progress.clear();
            return interrupted(messages);
        }
        const auto entry =
            std::find_if(running.begin(), running.end(), [&](const auto& run) { return run.first == finished->tag; });
        std::string line = std::move(entry->second);
        running.erase(entry);
        answer_of(binding_, line, expected);
        const Verdict failing = judged(*finished, expected);
        if (finished->end == Finished::End::exited && finished->status == 0)
            hints_.saw(line, expected, finished->out);
        if (failing != Verdict::passed) {
            ++failed_;
            const bool early = first_failures_.size() < shown_failures || finished->tag < first_failures_.back().index;
            if (early) {
                Failure failure = failure_of(finished->tag, std::move(line), *finished, expected);
                const auto at = std::upper_bound(first_failures_.begin(), first_failures_.end(), failure.index,
                    [](std::uint64_t index, const Failure& other) { return index < other.index; });
                first_failures_.insert(at, std::move(failure));
                if (first_failures_.size() > shown_failures)
                    first_failures_.pop_back();
            }
        }
        progress.done(++done);
    }

    std::optional<Failure> simplest;
    if (!first_failures_.empty()) {
        simplest = shrunk(first_failures_.front(), messages);
        if (start_failed_)
            return 2;
        if (runs_.stop_signal() != 0) {
            progress.clear();
            return interrupted(messages);
        }
    }
    progress.clear();

    const std::string name(binding_.program.name);
    say(name, " --check: ", std::to_string(total), total == 1 ? " problem" : " problems", ", seed ",
        std::to_string(seed_), '\n');
    for (const Failure& failure : first_failures_)
        write_failure(failure, std::string("problem ").append(std::to_string(failure.index + 1)).append(": "));
    if (failed_ > first_failures_.size())
        say("\n(", std::to_string(failed_ - first_failures_.size()), " more failed, not shown)\n");
    if (simplest && simplest->input != first_failures_.front().input)
        write_failure(*simplest, "the simplest problem found that fails the same way: ");
    for (const std::string& sentence : hints_.sentences())
        say('\n', wrapped("Likely mistake: " + sentence, 2));
    say('\n', std::to_string(total - failed_), " passed, ", std::to_string(failed_),
        " failed; to repeat this check: --seed ", std::to_string(seed_), '\n');
    if (finish(report, messages) != 0)
        return 1;
    return failed_ == 0 ? 0 : 1;
}

void Checker::write_run_line(std::string_view label, std::string_view line)
{
    std::string command;
    for (char* const word : arguments_.command)
        command.append(command.empty() ? "" : " ").append(quoted(word, Quoting::shell));
    report.put(std::string("  ").append(label).append("echo ").append(line).append(" | ").append(command).append("\n"));
}

void Checker::write_failure(const Failure& failure, std::string_view title)
{
    say('\n', title, failure_kind(failure, arguments_.timeout), '\n');
    say("  input:    ", failure.input, '\n');
    const auto lines = [](std::string_view label, std::string_view text) {
        std::string out;
        std::size_t shown = 0;
        for (std::string_view rest = text; !rest.empty() && shown < 10; ++shown) {
            const std::size_t end = std::min(rest.find('\n'), rest.size() - 1) + 1;
            out.append(shown == 0 ? label : "            ")
                .append(quoted(rest.substr(0, end), Quoting::report, shown_bytes))
                .append("\n");
            rest.remove_prefix(end);
        }
        if (text.empty())
            out.append(label).append("nothing\n");
        return out;
    };
    report.put(lines("  expected: ", failure.expected));
    if (failure.failing == Verdict::wrong_answer || !failure.received.empty())
        report.put(lines("  received: ", failure.received));
    if (failure.failing == Verdict::wrong_answer) {
        const auto [expected_end, received_end] = std::mismatch(
            failure.expected.begin(), failure.expected.end(), failure.received.begin(), failure.received.end());
        const auto at = static_cast<std::size_t>(expected_end - failure.expected.begin());
        const std::size_t line_start = at == 0 ? std::string::npos : failure.expected.rfind('\n', at - 1);
        const auto line = static_cast<std::size_t>(std::count(failure.expected.begin(), expected_end, '\n')) + 1;
        const std::size_t column = at - (line_start == std::string::npos ? 0 : line_start + 1) + 1;
        say("  differ:   at line ", std::to_string(line), ", column ", std::to_string(column), '\n');
    }
    if (!failure.error_line.empty())
        say("  stderr:   ", quoted(failure.error_line, Quoting::report, shown_bytes), '\n');
    write_run_line("repeat:   ", failure.input);
}

std::optional<std::vector<Finished>> Checker::run_all(const std::vector<std::string>& lines, Messages& messages)
{
    std::vector<std::optional<Finished>> results(lines.size());
    std::size_t next = 0;
    std::size_t done = 0;
    while (done < lines.size()) {
        while (next < lines.size() && runs_.running() < jobs_) {
            if (!start(next, lines[next], messages))
                return std::nullopt;
            ++next;
        }
        std::optional<Finished> finished = runs_.wait();
        if (!finished)
            return std::nullopt;
        results[finished->tag] = std::move(finished);
        ++done;
    }
    std::vector<Finished> in_order;
    in_order.reserve(results.size());
    for (std::optional<Finished>& result : results)
        in_order.push_back(std::move(*result));
    return in_order;
}

std::optional<Failure> Checker::shrunk(const Failure& failure, Messages& messages)
{
    // Round after round, every problem one step simpler than the best so far is run, and the
    // simplest of those that fail the same way becomes the best, until none does or the runs
    // allowed are used up. A step replaces one number by a simpler one, or every number equal to
    // it at once. The candidates come from the seed and are judged in their order, so the result
    // is the same whatever finishes first.
    Failure best = failure;
    Draw draw(seed_ ^ 0x5f3759df);
    int runs_left = shrinking_runs;
    std::string expected;
    while (runs_left > 0) {
        const std::vector<std::string> tokens = tokens_of(best.input);
        std::vector<std::string> lines;
        const auto consider = [&](std::string line) {
            if (simplicity(line) < simplicity(best.input) &&
                std::find(lines.begin(), lines.end(), line) == lines.end() && allowed(binding_, judge_, line))
                lines.push_back(std::move(line));
        };
        for (std::size_t i = 0; i < tokens.size(); ++i) {
            const std::vector<std::string> replacements =
                binding_.kinds[i] == Kind::integer ? simpler_integers(tokens[i], draw) : simpler_decimals(tokens[i]);
            for (const std::string& replacement : replacements) {
                std::vector<std::string> one = tokens;
                one[i] = replacement;
                consider(joined(one));
                std::vector<std::string> all = tokens;
                std::replace(all.begin(), all.end(), tokens[i], replacement);
                consider(joined(all));
            }
        }
        std::sort(lines.begin(), lines.end(),
            [](const std::string& a, const std::string& b) { return simplicity(a) < simplicity(b); });
        lines.resize(std::min(lines.size(), static_cast<std::size_t>(runs_left)));
        if (lines.empty())
            break;
        runs_left -= static_cast<int>(lines.size());
        const std::optional<std::vector<Finished>> runs = run_all(lines, messages);
        if (!runs)
            return std::nullopt;
        bool improved = false;
        for (std::size_t k = 0; k < lines.size() && !improved; ++k) {
            answer_of(binding_, lines[k], expected);
            if (judged((*runs)[k], expected) == best.failing) {
                best = failure_of(best.index, lines[k], (*runs)[k], expected);
                improved = true;
            }
        }
        if (!improved)
            break;
    }
    return best;
}

} // namespace

int check(const Binding& binding, const Judge& judge, const Arguments& arguments, Messages& messages)
{
    Checker checker(binding, judge, arguments, arguments.seed.value_or(random_seed()));
    return checker.run(messages);
}

} // namespace cli::detail
