#pragma once

// The report of a check, as a person reads it: the header, the first failures, the simplest
// problem found that fails the same way, the likely mistake, and last, the counts and the seed.

#include "cli/check/verdict.h"
#include "cli/io/message.h"
#include "cli/io/output.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace cli::detail {

// What a check found.
struct Findings {
    std::string_view program;
    std::span<char* const> command;
    std::string name;        // of the solution: the path given to --grade, or the command line
    std::string cannot_run;  // why the solution could not be started, with --grade; or empty
    std::uint64_t count = 0; // of problems
    std::uint64_t seed = 0;
    double timeout = 0;
    bool small = false;                  // --small: problems of small numbers only
    bool strict = false;                 // --strict: problems that expect an error among them
    std::uint64_t errors_expected = 0;   // of those problems
    std::vector<Failure> first_failures; // the earliest, in their order
    std::uint64_t failed = 0;
    // The earliest failure of each kind, at most three kinds, in the order of their problems;
    // and for each, the simplest problem found that fails in the same kind of way.
    std::vector<Failure> first_of_kinds;
    std::vector<Failure> simplest;
    std::vector<std::string> likely_mistakes; // a sentence each
};

// The report, as a person reads it; with `quiet`, only its last line, the counts and the seed.
void write_report(const Findings& findings, Output& out, bool quiet = false);

// The summary of a grading: a line for each solution, then the totals and the seed.
void write_summary(std::span<const Findings> solutions, Output& out);

// The options besides the seed that make the same problems again, as the heading of a report
// or summary says them: "", ", --small", ", --small, --strict: 3 expect an error".
std::string choice_heading(const Findings& findings);

// The options besides the seed that make the same problems again: "", " --small", " --small --strict".
std::string choice_text(const Findings& findings);

// A command line as a shell reads it back.
std::string command_text(std::span<char* const> command);

// What a failure shows in the report, under its title.
std::string failure_text(const Findings& findings, const Failure& failure, std::string_view title);

// The likely mistake in a few words, from its sentence: "computes in double instead of float".
std::string in_few_words(std::string_view sentence);

} // namespace cli::detail
