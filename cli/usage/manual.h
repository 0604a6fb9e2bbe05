#pragma once

// A program's manual page, section 1 in man(7) markup, made from its description and the table
// of options, from the steps of its example (explain/explain.h), and from the paragraphs here that
// every program's page shares: the modes, the output, the input rules, the exercise's types in
// other languages and the exit status. The describe tool writes it at build time.

#include "cli/run/binding.h"

#include <string>

namespace cli::detail {

// `small`: the largest integer of a problem of --small, which the exercise declares.
std::string manual_page(const Binding& binding, int small);

} // namespace cli::detail
