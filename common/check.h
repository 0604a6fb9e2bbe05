#pragma once

// --check: another program is run on each of the problems, and what it prints is judged against
// this program's answers.

#include "common/exercise.h"
#include "common/message.h"
#include "common/options.h"
#include "common/solver.h"

namespace cli::detail {

// Exit status 0 all passed, 1 any failed (or a write of the report did), 2 the command could
// not be started.
int check(const Solver& solver, const Judge& judge, const Arguments& arguments, Messages& messages);

} // namespace cli::detail
