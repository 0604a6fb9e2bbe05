#include "cli/check/report.h"

#include "cli/check/problems.h"
#include "cli/io/output.h"
#include "cli/run/answer.h"
#include "cli/text/quote.h"
#include "cli/usage/help.h"

#include <algorithm>

namespace cli::detail {

namespace {

// How much of a line of output the report shows, and how many of its lines.
constexpr std::size_t shown_bytes = 200;
constexpr std::size_t shown_lines = 10;

class Writer {
public:
    Writer(const Findings& findings, Output& out) : findings_(findings), out_(out) { }

    void write();

private:
    // The parts of a report line one after another: text, chars and ints.
    template <typename... Parts>
    void say(const Parts&... parts)
    {
        (out_.put(parts), ...);
    }
    void write_failure(const Failure& failure, std::string_view title);
    // Output as quoted lines, the first after the label and the others under it.
    void write_lines(std::string_view label, std::string_view text);
    void write_difference(const Failure& failure);
    void write_repeat(std::string_view label, std::string_view line);
    // The command checked, as a shell reads it back.
    std::string command_line() const;

    const Findings& findings_;
    Output& out_;
};

void Writer::write()
{
    const Findings& found = findings_;
    say(found.program, " --check: ", std::to_string(found.count), found.count == 1 ? " problem" : " problems",
        ", seed ", std::to_string(found.seed), '\n');
    say("  command:  ", command_line(), '\n');
    for (const Failure& failure : found.first_failures)
        write_failure(failure, std::string("problem ").append(std::to_string(failure.index + 1)).append(": "));
    if (found.failed > found.first_failures.size())
        say("\n(", std::to_string(found.failed - found.first_failures.size()), " more failed, not shown)\n");
    for (std::size_t k = 0; k < found.simplest.size(); ++k) {
        // The first kind is the first failure's own; each other is named by its first problem.
        const Failure& first = found.first_of_kinds[k];
        if (found.simplest[k].input == first.input &&
            std::ranges::any_of(found.first_failures, [&](const Failure& shown) { return shown.index == first.index; }))
            continue;
        write_failure(found.simplest[k],
            k == 0 ? std::string("the simplest problem found that fails the same way: ")
                   : "the simplest problem found that fails as problem " + std::to_string(first.index + 1) + " does: ");
    }
    for (const std::string& sentence : found.likely_mistakes)
        say('\n', wrapped("Likely mistake: " + sentence, 2));
    say('\n', std::to_string(found.count - found.failed), " passed, ", std::to_string(found.failed),
        " failed; to repeat this check: --seed ", std::to_string(found.seed), '\n');
}

void Writer::write_failure(const Failure& failure, std::string_view title)
{
    say('\n', title, verdict_text(failure, findings_.timeout), '\n');
    say("  input:    ", failure.input, '\n');
    write_lines("  expected: ", failure.expected);
    if (failure.verdict == Verdict::wrong_answer || !failure.received.empty())
        write_lines("  received: ", failure.received);
    if (failure.verdict == Verdict::wrong_answer)
        write_difference(failure);
    if (failure.error_first != failure.error_last)
        say("  stderr:   ", quoted(failure.error_first, Quoting::report, shown_bytes), '\n',
            failure.error_between ? "            ...\n" : "");
    if (!failure.error_last.empty())
        say(failure.error_first != failure.error_last ? "            " : "  stderr:   ",
            quoted(failure.error_last, Quoting::report, shown_bytes), '\n');
    write_repeat("repeat:   ", failure.input);
}

void Writer::write_lines(std::string_view label, std::string_view text)
{
    if (text.empty())
        say(label, "nothing\n");
    std::size_t shown = 0;
    for (std::string_view rest = text; !rest.empty() && shown < shown_lines; ++shown) {
        const std::size_t end = std::min(rest.find('\n'), rest.size() - 1) + 1;
        say(shown == 0 ? label : "            ", quoted(rest.substr(0, end), Quoting::report, shown_bytes), '\n');
        rest.remove_prefix(end);
    }
}

void Writer::write_difference(const Failure& failure)
{
    const std::string& expected = failure.expected;
    const auto expected_end = std::ranges::mismatch(expected, failure.received).in1;
    const auto at = static_cast<std::size_t>(expected_end - expected.begin());
    const std::size_t line_start = at == 0 ? std::string::npos : expected.rfind('\n', at - 1);
    const auto line = static_cast<std::size_t>(std::count(expected.begin(), expected_end, '\n')) + 1;
    const std::size_t column = at - (line_start == std::string::npos ? 0 : line_start + 1) + 1;
    say("  differ:   at line ", std::to_string(line), ", column ", std::to_string(column), '\n');
}

std::string Writer::command_line() const
{
    std::string command;
    for (char* const word : findings_.command)
        command.append(command.empty() ? "" : " ").append(quoted(word, Quoting::shell));
    return command;
}

void Writer::write_repeat(std::string_view label, std::string_view line)
{
    say("  ", label, "echo ", line, " | ", command_line(), '\n');
    // The steps of the right answer, to set beside the solution's own.
    say("  explain:  echo ", line, " | ", findings_.program, " --explain\n");
}

} // namespace

int write_report(const Findings& findings, Messages& messages)
{
    Output& out = check_output();
    Writer(findings, out).write();
    return finish(out, messages);
}

} // namespace cli::detail
