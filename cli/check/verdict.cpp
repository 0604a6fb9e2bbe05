/*
 * Turns a finished run into a verdict, and a failed one into the record and wording a report
 * shows. The parts meet in failure_of, which judges the run, derives a kind from that verdict and
 * the two answers, and picks lines out of standard error. The verdict rests on how the run ended,
 * its exit status and an exact comparison; splitting into words and parsing numbers serve only to
 * sort wrong answers. No state is kept between calls.
 */
#include "cli/check/verdict.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <system_error>
#include <utility>
#include <vector>

namespace cli::detail {

namespace {

std::string signal_name(int signal)
{
    // The abbreviation comes without its prefix, "SEGV" for 11, and is null for a signal that has
    // none, such as a real-time one, which is then shown by number.
    const char* const name = sigabbrev_np(signal);
    return name != nullptr ? std::string("SIG").append(name) : std::string("signal ").append(std::to_string(signal));
}

bool names_nan_or_infinity(std::string_view word)
{
    std::string lower;
    for (const char c : word)
        lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    // Found anywhere in the word, so that "-nan" and "Infinity" count too.
    return lower.find("nan") != std::string::npos || lower.find("inf") != std::string::npos;
}

FailureKind kind_of(Verdict verdict, std::string_view expected, std::string_view received)
{
    switch (verdict) {
    case Verdict::timed_out:
        return FailureKind::timed_out;
    case Verdict::too_much_output:
        return FailureKind::too_much_output;
    case Verdict::killed:
        return FailureKind::killed;
    case Verdict::exit_status:
        return FailureKind::exit_status;
    case Verdict::no_output:
        return FailureKind::no_output;
    case Verdict::not_an_error:
        return FailureKind::not_an_error;
    case Verdict::passed:
    case Verdict::wrong_answer:
        break;
    }
    // Only a wrong answer needs its text looked at. For "3 5\n", the answer "3 6\n" is
    // other_digits, while "3 6" without the newline is other_form, as the line counts differ.
    const std::vector<std::string_view> want = words_of(expected);
    const std::vector<std::string_view> got = words_of(received);
    // Comes before the comparison of forms because number_in reads "nan" and "inf" as numbers,
    // which would make such an answer other_digits.
    if (std::ranges::any_of(got, names_nan_or_infinity))
        return FailureKind::not_a_number;
    // The same words but numbers, laid out the same way: only the digits differ.
    bool same_form =
        want.size() == got.size() && std::ranges::count(expected, '\n') == std::ranges::count(received, '\n');
    for (std::size_t i = 0; same_form && i < want.size(); ++i)
        same_form = want[i] == got[i] || (number_in(want[i]) && number_in(got[i]));
    return same_form ? FailureKind::other_digits : FailureKind::other_form;
}

// The first and the last lines of a text that are not blank, and how many such lines it has.
struct ErrorLines {
    std::string_view first;
    std::string_view last;
    std::size_t count = 0;
};

// The lines returned are views into `text`, which must outlive them. With a single line that is
// not blank, first and last are the same.
ErrorLines error_lines(std::string_view text)
{
    ErrorLines lines;
    for (std::size_t at = 0; at < text.size();) {
        // A last line without a newline ends at the end of the text.
        const std::size_t end = std::min(text.find('\n', at), text.size());
        const std::string_view line = text.substr(at, end - at);
        if (line.find_first_not_of(" \t\r") != std::string_view::npos) {
            if (lines.count++ == 0)
                lines.first = line;
            lines.last = line;
        }
        at = end + 1;
    }
    return lines;
}

} // namespace

// The words are views into `text`; runs of white space give no empty words.
std::vector<std::string_view> words_of(std::string_view text)
{
    std::vector<std::string_view> words;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t start = text.find_first_not_of(" \t\n\r\v\f", at);
        if (start == std::string_view::npos)
            break;
        const std::size_t end = std::min(text.find_first_of(" \t\n\r\v\f", start), text.size());
        words.push_back(text.substr(start, end - start));
        at = end;
    }
    return words;
}

std::optional<double> number_in(std::string_view word)
{
    double value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    // The whole word must be a number: "12," and "+5" are not, nor is one out of range for a
    // double.
    if (error != std::errc() || end != word.data() + word.size())
        return std::nullopt;
    return value;
}

Verdict judged(const Finished& run, std::string_view expected, bool error_expected)
{
    switch (run.end) {
    case Finished::End::timed_out:
        return Verdict::timed_out;
    case Finished::End::too_much_output:
        return Verdict::too_much_output;
    case Finished::End::killed:
        return Verdict::killed;
    case Finished::End::exited:
    case Finished::End::not_started: // the scheduler's to handle: it never comes here
        break;
    }
    // Comes before the checks below, which would call the wanted nonzero status a failure.
    if (error_expected)
        return run.status != 0 && run.out.empty() ? Verdict::passed : Verdict::not_an_error;
    // A nonzero status fails the run even if its output is right.
    if (run.status != 0)
        return Verdict::exit_status;
    if (run.out.empty())
        return Verdict::no_output;
    // Compared byte for byte: a missing last newline is a wrong answer.
    return run.out == expected ? Verdict::passed : Verdict::wrong_answer;
}

Failure failure_of(
    std::uint64_t index, std::string line, const Finished& run, std::string expected, bool error_expected)
{
    const Verdict verdict = judged(run, expected, error_expected);
    const FailureKind kind = kind_of(verdict, expected, run.out);
    const ErrorLines error = error_lines(run.err);
    // `expected` is moved only here, after the verdict and kind have been drawn from it. More than
    // two lines that are not blank means some lie between first and last.
    return {index, std::move(line), verdict, kind, run.status, std::move(expected), run.out, std::string(error.first),
        std::string(error.last), error.count > 2, error_expected, run.err_cut};
}

Place first_difference(std::string_view expected, std::string_view received)
{
    const auto* const expected_end = std::ranges::mismatch(expected, received).in1;
    const auto at = static_cast<std::size_t>(expected_end - expected.begin());
    // The search starts before the difference, so a differing newline belongs to the line it ends.
    // At offset 0, at - 1 would wrap around and search the whole text.
    const std::size_t line_start = at == 0 ? std::string_view::npos : expected.rfind('\n', at - 1);
    const auto line = static_cast<std::size_t>(std::count(expected.begin(), expected_end, '\n')) + 1;
    return {line, at - (line_start == std::string_view::npos ? 0 : line_start + 1) + 1};
}

std::string_view kind_name(FailureKind kind)
{
    switch (kind) {
    case FailureKind::timed_out:
        return "timed_out";
    case FailureKind::too_much_output:
        return "too_much_output";
    case FailureKind::killed:
        return "killed";
    case FailureKind::exit_status:
        return "exit_status";
    case FailureKind::no_output:
        return "no_output";
    case FailureKind::not_a_number:
        return "not_a_number";
    case FailureKind::other_digits:
        return "other_digits";
    case FailureKind::other_form:
        return "other_form";
    case FailureKind::not_an_error:
        return "not_an_error";
    }
    return "other_form";
}

std::string verdict_text(const Failure& failure, double timeout)
{
    switch (failure.verdict) {
    case Verdict::passed:
        break;
    case Verdict::timed_out: {
        char seconds[32];
        // Gives the shortest form that reads back the same, "2" for 2.0, which fits in 32
        // characters for any double.
        const char* const end = std::to_chars(seconds, seconds + sizeof seconds, timeout).ptr;
        return std::string("timed out after ").append(seconds, static_cast<std::size_t>(end - seconds)).append(" s");
    }
    case Verdict::too_much_output:
        return std::string("too much output (more than ")
            .append(std::to_string(Runs::output_limit / 1024))
            .append(" KiB)");
    case Verdict::killed:
        return std::string("killed by ").append(signal_name(failure.status));
    case Verdict::exit_status:
        return std::string("exit status ").append(std::to_string(failure.status));
    case Verdict::no_output:
        return "no output";
    case Verdict::wrong_answer:
        return "wrong answer";
    case Verdict::not_an_error:
        // judged passes a nonzero status with empty output, so a nonzero status here means that
        // something was printed.
        return failure.status == 0 ? "no error" : "output beside the error";
    }
    return "passed";
}

} // namespace cli::detail
