#pragma once

// A program's manual page, section 1 in man(7) markup, made from its description and the table
// of options, and from the paragraphs here that every program's page shares: the modes, the
// output, the input rules and the exit status. The describe tool writes it at build time.

#include "cli/run/program.h"

#include <span>
#include <string>

namespace cli::detail {

std::string manual_page(const Program& program, std::span<const Kind> kinds);

} // namespace cli::detail
