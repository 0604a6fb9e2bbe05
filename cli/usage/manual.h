#pragma once

// A program's manual page, section 1 in man(7) markup, made from its description and the table
// of options, and from the paragraphs here that every program's page shares: the modes, the
// output, the input rules and the exit status. The describe tool writes it at build time.

#include "cli/run/program.h"

#include <span>
#include <string>
#include <string_view>

namespace cli::detail {

std::string manual_page(const Program& program, std::span<const Kind> kinds);

// What the modes promise, a paragraph each.
std::string_view batch_mode();
std::string_view check_mode();

// How the output goes out, and the signals that end a program as they end any other.
std::string_view output_notes();

// The rules of the input, a paragraph each; the one for decimals only if the program reads one.
std::span<const std::string_view> input_rules(std::span<const Kind> kinds);

struct ExitStatus {
    int status;
    std::string_view meaning;
};
std::span<const ExitStatus> exit_statuses();

} // namespace cli::detail
