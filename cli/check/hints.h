#pragma once

// The likely mistake of a candidate: of the mistakes the program knows of its exercise, and of
// those any solution can make in writing its lines, each one whose answers are the candidate's,
// on every problem it answered. Failing those, what it did: printed nothing on standard output
// (and what it wrote on standard error instead), or the same answer to every problem.

#include "cli/check/exercise.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace cli::detail {

class Hints {
public:
    explicit Hints(const Judge& judge);

    // A problem the candidate answered, exiting on its own, with what it printed on standard
    // output (`received`) and on standard error.
    void saw(std::uint64_t index, std::string_view line, std::string_view expected, std::string_view received,
        std::string_view error);

    // A plain sentence for each mistake that explains every answer and at least one wrong one.
    std::vector<std::string> sentences() const;

private:
    const Judge& judge_;
    std::vector<bool> program_;          // each program mistake, while it explains every answer
    std::vector<bool> program_explains_; // and whether it has explained a wrong one
    std::vector<bool> layout_;
    std::string mistaken_;
    std::uint64_t wrong_answers_ = 0;
    std::uint64_t answers_ = 0;
    std::string first_answer_;
    std::string first_expected_;
    bool same_answer_ = true;
    bool different_expected_ = false;
    // While nothing came on standard output: the earliest problem, by its index, that got
    // something on standard error, and what, so that the sentence does not depend on the order
    // in which runs end.
    bool no_output_ = true;
    std::uint64_t error_index_ = UINT64_MAX;
    std::string error_;
};

} // namespace cli::detail
