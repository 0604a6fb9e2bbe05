/*
 * Lays out what a check found as text: a full report of one command, one failure on its own, or a
 * table of several solutions. The report is printed from top to bottom by a Writer, which
 * write_report and failure_text each make for a single call; the table goes straight to its Output
 * without one. Both forms take the wording of their options from choice_heading and choice_text,
 * so that their headings and closing lines agree. The findings are only read here: counts,
 * failures and likely mistakes must be filled in beforehand.
 */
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

// Holds references only, so the findings and the output must outlive it. It does not flush: that
// is left to whoever owns the output.
class Writer {
public:
    Writer(const Findings& findings, Output& out) : findings_(findings), out_(out) { }

    void write(bool quiet);
    void write_failure(const Failure& failure, std::string_view title);

private:
    // The parts of a report line one after another: text, chars and ints.
    template <typename... Parts>
    void say(const Parts&... parts)
    {
        (out_.put(parts), ...);
    }
    // Output as quoted lines, the first after the label and the others under it.
    void write_lines(std::string_view label, std::string_view text);
    void write_difference(const Failure& failure);
    void write_repeat(std::string_view label, std::string_view line);
    // The command checked, as a shell reads it back.
    std::string command_line() const;

    const Findings& findings_;
    Output& out_;
};

void Writer::write(bool quiet)
{
    const Findings& found = findings_;
    // Shared by the quiet and the full report, so that both end in the same line. Passed is count
    // minus failed in unsigned arithmetic, so failed must not exceed count: 20 problems with 3
    // failed give "17 passed, 3 failed".
    const auto last_line = [&] {
        say(std::to_string(found.count - found.failed), " passed, ", std::to_string(found.failed),
            " failed; to repeat this check: --seed ", std::to_string(found.seed), choice_text(found), '\n');
    };
    if (quiet) {
        last_line();
        return;
    }
    say(found.program, " --check: ", std::to_string(found.count), found.count == 1 ? " problem" : " problems",
        ", seed ", std::to_string(found.seed), choice_heading(found), '\n');
    say("  command:  ", command_line(), '\n');
    if (!found.cannot_run.empty())
        say('\n', found.cannot_run, '\n');
    // Indexes count from 0 and titles from 1: the failure with index 0 is "problem 1".
    for (const Failure& failure : found.first_failures)
        write_failure(failure, std::string("problem ").append(std::to_string(failure.index + 1)).append(": "));
    // failed counts every failure, while first_failures keeps the earliest: with 12 failed and 5
    // kept, this says 7 more.
    if (found.failed > found.first_failures.size())
        say("\n(", std::to_string(found.failed - found.first_failures.size()), " more failed, not shown)\n");
    // simplest and first_of_kinds run in parallel: entry k of one belongs to entry k of the other,
    // so first_of_kinds must be at least as long.
    for (std::size_t k = 0; k < found.simplest.size(); ++k) {
        // The first kind is the first failure's own; each other is named by its first problem.
        const Failure& first = found.first_of_kinds[k];
        // Where nothing simpler than the first failure was found and that failure is already shown
        // above, printing it again would add nothing. If it lies beyond the failures shown, it is
        // still printed, as this is its only place.
        if (found.simplest[k].input == first.input &&
            std::ranges::any_of(found.first_failures, [&](const Failure& shown) { return shown.index == first.index; }))
            continue;
        write_failure(found.simplest[k],
            k == 0 ? std::string("the simplest problem found that fails the same way: ")
                   : "the simplest problem found that fails as problem " + std::to_string(first.index + 1) + " does: ");
    }
    for (const std::string& sentence : found.likely_mistakes)
        say('\n', wrapped("Likely mistake: " + sentence, 2));
    say('\n');
    last_line();
}

void Writer::write_failure(const Failure& failure, std::string_view title)
{
    say('\n', title, verdict_text(failure, findings_.timeout), '\n');
    say("  input:    ", failure.input, '\n');
    if (failure.error_expected)
        say("  expected: ", expected_error, '\n');
    else
        write_lines("  expected: ", failure.expected);
    if (failure.verdict == Verdict::not_an_error) {
        // What came instead of the error: the exit status, and what it printed.
        say("  received: exit status ", std::to_string(failure.status),
            failure.received.empty() ? ", and nothing on standard output\n" : ", and on standard output:\n");
        write_lines("            ", failure.received);
    } else if (failure.verdict == Verdict::wrong_answer || !failure.received.empty()) {
        // A wrong answer gets this line even when it is empty, as "nothing"; after other verdicts
        // it appears only if something was printed.
        write_lines("  received: ", failure.received);
    }
    if (failure.verdict == Verdict::wrong_answer)
        write_difference(failure);
    // Where the first and last lines are the same text, this is skipped and the next block prints
    // that text once, taking over the label.
    if (failure.error_first != failure.error_last)
        say("  stderr:   ", quoted(failure.error_first, Quoting::report, shown_bytes), '\n',
            failure.error_between ? "            ...\n" : "");
    // Of a standard error that went on past what is kept, the last line read says where its
    // reading stopped, as a message says of a token it stopped reading.
    if (!failure.error_last.empty())
        say(failure.error_first != failure.error_last ? "            " : "  stderr:   ",
            quoted(failure.error_last.substr(0, shown_bytes), failure.error_last.size(), failure.error_cut,
                Quoting::report),
            '\n');
    write_repeat("repeat:   ", failure.input);
}

void Writer::write_lines(std::string_view label, std::string_view text)
{
    if (text.empty())
        say(label, "nothing\n");
    std::size_t shown = 0;
    for (std::string_view rest = text; !rest.empty() && shown < shown_lines; ++shown) {
        // The piece includes its newline. A last line without one is taken whole: for "cd" find
        // gives npos, the minimum is 1, and end is 2. The loop condition keeps rest from being
        // empty, so size() - 1 cannot wrap.
        const std::size_t end = std::min(rest.find('\n'), rest.size() - 1) + 1;
        say(shown == 0 ? label : "            ", quoted(rest.substr(0, end), Quoting::report, shown_bytes), '\n');
        rest.remove_prefix(end);
    }
}

void Writer::write_difference(const Failure& failure)
{
    const Place place = first_difference(failure.expected, failure.received);
    say("  differ:   at line ", std::to_string(place.line), ", column ", std::to_string(place.column), '\n');
}

std::string Writer::command_line() const
{
    return command_text(findings_.command);
}

void Writer::write_repeat(std::string_view label, std::string_view line)
{
    // The problem's line goes in unquoted, which relies on its being plain numbers; the command's
    // words are quoted one by one.
    say("  ", label, "echo ", line, " | ", command_line(), '\n');
    // The steps of the right answer, to set beside the solution's own.
    say("  explain:  echo ", line, " | ", findings_.program, " --explain\n");
}

} // namespace

// Starts with a comma because it follows the seed in a heading, whereas choice_text starts with a
// space to continue a command line.
std::string choice_heading(const Findings& findings)
{
    std::string text = findings.small ? ", --small" : "";
    if (findings.strict)
        text.append(", --strict: ")
            .append(std::to_string(findings.errors_expected))
            .append(findings.errors_expected == 1 ? " expects an error" : " expect an error");
    return text;
}

std::string choice_text(const Findings& findings)
{
    return std::string(findings.small ? " --small" : "") + (findings.strict ? " --strict" : "");
}

std::string command_text(std::span<char* const> command)
{
    std::string text;
    for (char* const word : command)
        text.append(text.empty() ? "" : " ").append(quoted(word, Quoting::shell));
    return text;
}

void write_report(const Findings& findings, Output& out, bool quiet)
{
    Writer(findings, out).write(quiet);
}

std::string failure_text(const Findings& findings, const Failure& failure, std::string_view title)
{
    std::string text;
    char buffer[Output::capacity];
    Output out(buffer);
    // The text is declared before the output that writes into it, so it is still there when the
    // output goes away.
    out.send_to(&text);
    Writer(findings, out).write_failure(failure, title);
    // Output may still hold bytes in its buffer; without the flush the text could be cut short.
    // The substr below relies on write_failure printing a newline first.
    out.flush();
    // Without the blank line that sets it apart in the report.
    return text.substr(1);
}

std::string in_few_words(std::string_view sentence)
{
    constexpr std::string_view lead = "every answer it printed is what a solution prints that ";
    if (sentence.starts_with(lead))
        sentence.remove_prefix(lead.size());
    // Up to where it goes on to say more: a colon, a parenthesis or the end of the sentence.
    std::size_t end = sentence.size();
    // A stop that does not occur gives npos, which the minimum ignores, so the earliest one
    // present wins. A full stop ending the sentence has no space after it and is removed
    // separately below.
    for (const std::string_view stop : {": ", " (", ". ", ", and "})
        end = std::min(end, sentence.find(stop));
    std::string_view words = sentence.substr(0, end);
    if (words.ends_with('.'))
        words.remove_suffix(1);
    constexpr std::size_t most = 72;
    if (words.size() <= most)
        return std::string(words);
    // Cuts at the last space at or before position 69, so that with the three dots the result is
    // at most 72 bytes; a single longer word is cut at 69.
    const std::size_t cut = words.rfind(' ', most - 3);
    return std::string(words.substr(0, cut == std::string_view::npos ? most - 3 : cut)) + "...";
}

// Needs at least one solution, as it reads the front one. The count, seed and options of that one
// stand for all, so every solution must have been given the same problems.
void write_summary(std::span<const Findings> solutions, Output& out)
{
    std::size_t widest = 0;
    for (const Findings& solution : solutions)
        widest = std::max(widest, solution.name.size());
    // One very long name must not push every row to the right: with names of 7 and 55 bytes the
    // column is 40 wide, the short one gets 33 spaces and the long one runs past it.
    widest = std::min<std::size_t>(widest, 40);
    const Findings& first = solutions.front();
    out.put(first.program);
    out.put(" --grade: ");
    out.put(std::to_string(solutions.size()));
    out.put(solutions.size() == 1 ? " solution, " : " solutions, ");
    out.put(std::to_string(first.count));
    out.put(first.count == 1 ? " problem each, seed " : " problems each, seed ");
    out.put(std::to_string(first.seed));
    out.put(choice_heading(first));
    out.put("\n\n");
    std::size_t passed = 0;
    for (const Findings& solution : solutions) {
        // Quoting adds two quotes, so a result exactly two bytes longer had nothing escaped or
        // cut. Spaces and quotes are ruled out apart from that.
        const std::string name = quoted(solution.name, Quoting::message, 200);
        // A plain name as it is, padded; any other quoted, so that it cannot act on a terminal.
        const bool plain =
            name.size() == solution.name.size() + 2 && solution.name.find_first_of(" \"") == std::string::npos;
        std::string shown = plain ? solution.name : name;
        if (shown.size() < widest)
            shown.append(widest - shown.size(), ' ');
        out.put("  ");
        out.put(shown);
        const std::string counts = std::to_string(solution.count - solution.failed) + " passed, " +
            std::to_string(solution.failed) + " failed";
        // Tested before the failures: a solution that could not be started is a FAIL with its
        // reason in place of counts, and never adds to passed.
        if (!solution.cannot_run.empty()) {
            out.put("  FAIL  ");
            out.put(solution.cannot_run);
        } else if (solution.failed == 0) {
            ++passed;
            out.put("  pass  ");
            out.put(counts);
        } else {
            out.put("  FAIL  ");
            out.put(counts);
            if (!solution.first_of_kinds.empty()) {
                const Failure& failure = solution.first_of_kinds.front();
                out.put("; first: ");
                out.put(verdict_text(failure, solution.timeout));
                out.put("; simplest: ");
                // Falls back to the first failure's own input where no simplest problem was
                // recorded.
                out.put(solution.simplest.empty() ? failure.input : solution.simplest.front().input);
            }
            if (!solution.likely_mistakes.empty()) {
                out.put("; likely: ");
                out.put(in_few_words(solution.likely_mistakes.front()));
            }
        }
        out.put('\n');
    }
    out.put('\n');
    out.put(std::to_string(passed));
    out.put(" passed, ");
    // These totals count solutions, not problems: whatever did not pass, including what could not
    // be started, is failed.
    out.put(std::to_string(solutions.size() - passed));
    out.put(" failed; to repeat this grading: --seed ");
    out.put(std::to_string(first.seed));
    out.put(choice_text(first));
    out.put('\n');
}

} // namespace cli::detail
