#pragma once

// How a run of the command fared on a problem, judged against this program's answer; and a
// failed run as the report shows it.

#include "cli/check/spawn.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cli::detail {

// Passed, or how it failed: the first of these that applies. Where an error is expected
// (--strict), anything but a nonzero exit status with nothing on standard output is
// not_an_error, unless it timed out, printed too much or was killed.
enum class Verdict : unsigned char {
    passed,
    timed_out,
    too_much_output,
    killed,
    exit_status,
    no_output,
    wrong_answer,
    not_an_error,
};

// `error_expected`: this program answers the problem with an error, and `expected` is empty.
Verdict judged(const Finished& run, std::string_view expected, bool error_expected = false);

// The kind of a failure, finer than its verdict: for a wrong answer, what is wrong in it. The
// simplest problem that fails is sought among those that fail in the same kind of way: a
// problem that makes an int overflow into "nan" is not shrunk to one that only loses digits.
enum class FailureKind : unsigned char {
    timed_out,
    too_much_output,
    killed,
    exit_status,
    no_output,
    not_a_number, // a wrong answer with "nan" or "inf" in it
    other_digits, // a wrong answer with the expected words and lines, but other numbers
    other_form,   // a wrong answer with other words, lines or spacing
    not_an_error, // an answer, or output beside the error, where an error is expected
};

struct Failure {
    std::uint64_t index; // of the problem
    std::string input;   // the problem's line
    Verdict verdict;
    FailureKind kind;
    int status;           // the exit status or the signal
    std::string expected; // empty where an error is expected
    std::string received;
    // Of its standard error: the last line that is not blank, which names the error where a
    // Python or Java trace ends, and the first, where it is another.
    std::string error_first;
    std::string error_last;
    bool error_between = false;  // lines that are not blank between the two
    bool error_expected = false; // where this program answers with an error, as --strict asks
    // Its standard error went on past the part kept (Runs::output_limit): the last line is the
    // last read, and may be cut.
    bool error_cut = false;
};

Failure failure_of(
    std::uint64_t index, std::string line, const Finished& run, std::string expected, bool error_expected = false);

// What a solution is expected to do where this program answers with an error.
inline constexpr std::string_view expected_error = "an error: nonzero exit status and nothing on standard output";

// Where a received answer first differs from the expected one, from line 1 and column 1.
struct Place {
    std::size_t line;
    std::size_t column;
};
Place first_difference(std::string_view expected, std::string_view received);

// A failure's kind as a word: "other_digits".
std::string_view kind_name(FailureKind kind);

// The words of an answer, split at white space.
std::vector<std::string_view> words_of(std::string_view text);
// The number a word of an answer is, if it is one.
std::optional<double> number_in(std::string_view word);

// What became of it, in a few words: "wrong answer", "timed out after 2 s", "killed by SIGSEGV".
std::string verdict_text(const Failure& failure, double timeout);

} // namespace cli::detail
