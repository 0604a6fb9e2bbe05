#pragma once

// What a program says about itself, made from its description: the usage line, --help and
// --version here, and the same parts for its manual page, so that the two cannot disagree.

#include "common/program.h"

#include <span>
#include <string>
#include <string_view>

namespace cli::detail {

// "usage: NAME [-b] [-h] [--version]"
std::string usage(const Program& program);

// The --help text, wrapped at 76 columns.
std::string help(const Program& program, std::span<const Kind> kinds);

// "NAME (arithmetic exercises) 1.1.0" and the licence.
std::string version(const Program& program);

// The parts, as plain sentences. A phrase as a sentence, with a capital and a full stop: the
// summary, "The area of ...", or an option's text.
std::string sentence(std::string_view phrase);
// "Reads six integers from standard input: x1 y1 x2 y2 x3 y3."
std::string reads_sentence(const Program& program, std::span<const Kind> kinds);

// The example as typed: $ echo "100 1.5" | scale_gap
std::string example_command(const Program& program);

struct Option {
    std::string_view flags; // "-b, --batch"
    std::string_view text;
};
std::span<const Option> options();

// What batch mode promises, a paragraph.
std::string_view batch_mode();

// How the output goes out, and the signals that end a program as they end any other.
std::string_view output_notes();

// The rules of the input, a paragraph each; the one for decimals only if the program reads one.
std::span<const std::string_view> input_rules(std::span<const Kind> kinds);

struct ExitStatus {
    int status;
    std::string_view meaning;
};
std::span<const ExitStatus> exit_statuses();

// Of the package: its name, version and date, from the build.
std::string_view package_name();
std::string_view package_version();
std::string_view package_date();

} // namespace cli::detail
