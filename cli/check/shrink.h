#pragma once

// Shrinking: from a failing problem to the simplest problem found that fails the same way.

#include "cli/check/exercise.h"
#include "cli/check/problems.h"
#include "cli/check/scheduler.h"
#include "cli/check/verdict.h"
#include "cli/run/binding.h"

#include <cstdint>

namespace cli::detail {

struct Shrunk {
    Scheduler::Ended ended; // whether every run it needed could be made
    Failure simplest;       // with all_ran: the simplest failure found, perhaps the one given
};

// Round after round, the problems one step simpler than the best so far are run in their order of
// simplicity, as far as the first that fails in the same kind of way (FailureKind), which becomes
// the best, until none does or the runs allowed are used up. A step replaces one number by a
// simpler one, or every number equal to it at once. The steps come from the seed and are judged in
// their order, so the result is the same whatever run ends first and however many go at once.
// The simpler problems are of the `choice` too (small where small ones are asked for), and like
// the failure's own, expect an error where it does.
Shrunk shrink(const Failure& failure, const Binding& binding, const Judge& judge, Choice choice, Scheduler& scheduler,
    std::size_t command, std::uint64_t seed);

} // namespace cli::detail
