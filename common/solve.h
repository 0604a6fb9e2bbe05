#pragma once

// The runner's core, shared by every entry that runs programs: the loop over problems.

#include "common/input.h"
#include "common/message.h"
#include "common/output.h"
#include "common/solver.h"

namespace cli::detail {

struct Console {
    Input& input;
    Output& output;
    Messages& messages;
};

// Answers the one problem in the input or, in batch mode, one on every line that is not blank.
// Returns the exit status: 0 all answered, 1 a problem had no answer or a read or write failed.
int solve(const Solver& solver, Console& console, bool batch);

// Writes out what is buffered and closes the output; 0, or 1 with a message if a write failed.
int finish(Output& output, Messages& messages);

} // namespace cli::detail
