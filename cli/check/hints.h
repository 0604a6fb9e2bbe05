#pragma once

// The likely mistake of a candidate: of the mistakes the program knows of its exercise, and of
// those any solution can make in writing its lines, each one whose answers are the candidate's,
// on every problem it answered.

#include "cli/check/exercise.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace cli::detail {

class Hints {
public:
    explicit Hints(const Judge& judge);

    // A problem the candidate answered, exiting on its own, with what it printed.
    void saw(std::string_view line, std::string_view expected, std::string_view received);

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
};

} // namespace cli::detail
