#pragma once

// The problems of --check and --generate: made from a seed, each one the same on every machine
// and build, and each one on which the exercise as stated is defined and this program answers.

#include "cli/check/exercise.h"
#include "cli/io/message.h"
#include "cli/io/output.h"
#include "cli/run/binding.h"
#include "cli/usage/options.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace cli::detail {

// What --check and --generate print goes to standard output through this Output of their own:
// standard_output, to which every computation prints, is kept in memory meanwhile.
Output& check_output();

// What this program prints for a problem, into `text`: the computation prints into memory.
Outcome answer_of(const Binding& binding, std::string_view line, std::string& text);

// Whether a problem may be given: the exercise is defined on it and this program answers it.
bool allowed(const Binding& binding, const Judge& judge, std::string_view line);

// Problem `index` of the seed, as the line of its numbers: the example first, then the
// exercise's edges, then problems drawn to where solutions go wrong and, now and then, anywhere in the range. It
// depends on the seed and the index alone.
std::string problem_at(const Binding& binding, const Judge& judge, std::uint64_t seed, std::uint64_t index);

// A seed short enough to type again, when none is given.
std::uint64_t random_seed();

// --generate: exit status 0, or 1 after a message if a write failed.
int generate(const Binding& binding, const Judge& judge, const Arguments& arguments, Messages& messages);

} // namespace cli::detail
