#pragma once

// The likely mistake of a candidate: of the mistakes the program knows of its exercise, and of
// those any solution can make in writing its lines, each one whose answers are the candidate's,
// on every problem it answered. Failing those, what its wrong answers have in common: what the
// exercise's own steps print when carried out in double, or nearly (a solution in double, in
// whatever order it multiplies); numbers right but for their last digits; one more or one less,
// another sign; or what it did: printed nothing on standard output (and what it
// wrote on standard error instead), or the same answer to every problem; or, where every problem
// it failed has a number of a kind (negative, zero, at an end of the int range, beyond 2^24) and
// every other problem passed, which kind.

#include "cli/check/exercise.h"
#include "cli/run/binding.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace cli::detail {

class Hints {
public:
    Hints(const Binding& binding, const Judge& judge);

    // A problem the candidate answered, exiting on its own, with what it printed on standard
    // output (`received`) and on standard error.
    void saw(std::uint64_t index, std::string_view line, std::string_view expected, std::string_view received,
        std::string_view error);

    // Whether the candidate passed a problem, whatever it did there.
    void judged(std::string_view line, bool passed);

    // A plain sentence for each mistake that explains every answer and at least one wrong one.
    std::vector<std::string> sentences() const;

private:
    // Problems whose numbers have something in common, and how the candidate did on them.
    struct Tally {
        std::uint64_t failed = 0;
        std::uint64_t passed = 0;
    };
    struct Category {
        Tally in;  // of the problems with such a number
        Tally out; // of the others
    };

    const Binding& binding_;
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
    // While every wrong answer so far is so.
    bool in_double_ = true; // what the steps print in double, or within its last digits
    bool close_ = true;
    bool off_by_one_ = true;
    bool other_sign_ = true;
    std::vector<Category> categories_;
};

} // namespace cli::detail
