#pragma once

// --check: another program is run on each of the problems, and what it prints is judged against
// this program's answers.

#include "cli/check/exercise.h"
#include "cli/io/message.h"
#include "cli/run/binding.h"
#include "cli/usage/options.h"

namespace cli::detail {

// Exit status 0 all passed, 1 any failed (or a write of the report did), 2 the command could
// not be started.
int check(const Binding& binding, const Judge& judge, const Arguments& arguments, Messages& messages);

// --grade: each solution is checked as --check checks a command, all on the same problems, and a
// summary has a line for each. Exit status 0 every solution passed, 1 any failed (or a write
// did), 2 none could be started.
int grade(const Binding& binding, const Judge& judge, const Arguments& arguments, Messages& messages);

} // namespace cli::detail
