#pragma once

// The arguments of a run, read by the table of options (usage/options.h) under getopt_long's
// rules, without reordering: short options bundle (-bh), a value follows its option in the same
// argument or the next (-j4, -j 4, --jobs=4, --jobs 4), a long option may be shortened while it
// stays unique, `--` ends the options, and so does the first operand, which with --check is the
// command to run: what follows it is the candidate's own.

#include "cli/io/message.h"
#include "cli/usage/options.h"

#include <optional>

namespace cli::detail {

// The arguments, or nothing after a usage error has been reported in a message that names what
// is wrong; the caller adds the usage lines.
std::optional<Arguments> parse_arguments(int argc, char* argv[], Messages& messages);

} // namespace cli::detail
