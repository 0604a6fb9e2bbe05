#pragma once

// --explain, and the manual page's ALGORITHM: a problem's steps, followed on numbers that note
// them (noted.h) through the program's own computation, once in float as the program computes
// and once in double as a solution in Python, JavaScript or C double would.

#include "cli/io/message.h"
#include "cli/run/binding.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cli::detail {

// --explain: reads one problem as a single run does (and says what a single run says of bad
// input), and prints its steps in both ways, where they first part, and what each prints. The
// exit status is a single run's: 0 answered, 1 bad input or a result out of range, or a failed
// read or write.
int explain(const Binding& binding, Messages& messages);

// What the same steps in double print for a problem given as the line of its numbers, as a
// solution in Python, JavaScript or C double prints it; nothing where the line is not a problem
// of the program, or the steps in double print nothing (a result out of range).
std::optional<std::string> printed_in_double(const Binding& binding, std::string_view line);

// A step of the example problem, as the manual tells it: the step (dx = |x1 - x2|) and what it
// is, in the exercise's types ("an Integer difference and its absolute value ...").
struct DescribedStep {
    std::string step;
    std::string what;
};

struct Algorithm {
    std::vector<DescribedStep> steps;
    bool has_singles = false;   // some step is a Single
    bool has_divisions = false; // some step is an Integer division or remainder
};

// The steps of the program's example, in the order its computation takes them.
Algorithm algorithm(const Binding& binding);

} // namespace cli::detail
