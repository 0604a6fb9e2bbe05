#pragma once

// The report of a check, as a person reads it: the header, the first failures, the simplest
// problem found that fails the same way, the likely mistake, and last, the counts and the seed.

#include "cli/check/verdict.h"
#include "cli/io/message.h"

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
    std::uint64_t count = 0; // of problems
    std::uint64_t seed = 0;
    double timeout = 0;
    std::vector<Failure> first_failures; // the earliest, in their order
    std::uint64_t failed = 0;
    // The earliest failure of each kind, at most three kinds, in the order of their problems;
    // and for each, the simplest problem found that fails in the same kind of way.
    std::vector<Failure> first_of_kinds;
    std::vector<Failure> simplest;
    std::vector<std::string> likely_mistakes; // a sentence each
};

// Writes the report to standard output: 0, or 1 after a message if a write failed.
int write_report(const Findings& findings, Messages& messages);

} // namespace cli::detail
