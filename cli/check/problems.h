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

// Whether this program answers a problem with an error, a result out of range: where the
// exercise as stated is not defined, and a solution is expected to fail too with --strict.
bool erring(const Binding& binding, std::string_view line);

// Whether every number of a problem is small, as --small makes them: an int of at most
// judge.small in magnitude, a decimal of at most two places and no exponent, no larger.
bool is_small(const Binding& binding, const Judge& judge, std::string_view line);

// Which problems a seed makes, as the options ask: with small numbers only (--small); with
// problems that this program answers with an error among them (--strict).
struct Choice {
    bool small = false;
    bool strict = false;
};

// Whether a problem may be given as `choice` says, and would be one expecting an error, or one
// expecting an answer: what shrinking may try in place of a failing problem.
bool may_give(const Binding& binding, const Judge& judge, Choice choice, std::string_view line, bool error);

// Problem `index` of the seed, as the line of its numbers: the example first, then the
// exercise's edges, then problems drawn to where solutions go wrong and, now and then, anywhere
// in the range. It depends on the seed, the index and the choice alone. With choice.strict,
// about one problem drawn in five is one this program answers with an error, where the exercise
// has such problems; every other is the problem drawn without it.
std::string problem_at(
    const Binding& binding, const Judge& judge, std::uint64_t seed, std::uint64_t index, Choice choice = {});

// A seed short enough to type again, when none is given.
std::uint64_t random_seed();

// --generate, with --answers each problem's answer after it, as text or JSON lines: exit status 0,
// or 1 after a message if a write failed. A seed drawn is told on standard error where that is a
// terminal.
int generate(const Binding& binding, const Judge& judge, const Arguments& arguments, Messages& messages);

} // namespace cli::detail
