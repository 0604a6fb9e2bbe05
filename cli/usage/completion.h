#pragma once

// A program's bash completion, made from the table of options that also makes its --help and
// its manual page (options.h), so that the three cannot disagree.

#include "cli/run/program.h"

#include <string>

namespace cli::detail {

// The file that bash-completion loads from share/bash-completion/completions/NAME: a function
// _NAME that reads the words typed so far as the program will read them and offers what may
// come next, and the `complete` line that makes it NAME's.
std::string completion(const Program& program);

} // namespace cli::detail
