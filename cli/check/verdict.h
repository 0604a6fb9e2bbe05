#pragma once

// How a run of the command fared on a problem, judged against this program's answer; and a
// failed run as the report shows it.

#include "cli/check/spawn.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace cli::detail {

// Passed, or how it failed: the first of these that applies.
enum class Verdict : unsigned char { passed, timed_out, too_much_output, killed, exit_status, no_output, wrong_answer };

Verdict judged(const Finished& run, std::string_view expected);

struct Failure {
    std::uint64_t index; // of the problem
    std::string input;   // the problem's line
    Verdict verdict;
    int status; // the exit status or the signal
    std::string expected;
    std::string received;
    std::string error_line; // the first line of its standard error
};

Failure failure_of(std::uint64_t index, std::string line, const Finished& run, std::string expected);

// What became of it, in a few words: "wrong answer", "timed out after 2 s", "killed by SIGSEGV".
std::string verdict_text(const Failure& failure, double timeout);

} // namespace cli::detail
