#pragma once

// What a program says about itself on the command line, made from its description and the table
// of options: the usage lines, --help and --version, and the sentences the manual page shares
// with them, so that the two cannot disagree.

#include "cli/run/program.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace cli::detail {

// Text filled into lines of at most 76 columns and ended with a newline, the first line starting
// after `first` characters already on it, the others indented by `indent`. A word too long for
// any line has one of its own.
std::string wrapped(std::string_view text, std::size_t indent, std::size_t first = 0);

// The usage lines, one a mode, wrapped at 76 columns; --grade's names the options it shares
// with --check as "[as --check]":
//   usage: NAME [-b [-j N]] [--explain] [-h] [--version]
//          NAME --check [-n N] [--seed S] [--timeout SEC] [-j N] ... [--] COMMAND [ARG...]
//          NAME --grade [as --check] [--reports DIR] [--] SOLUTION...
//          NAME --generate N [--seed S]
std::string usage(const Program& program);
// One usage line, for the manual page: NAME followed by what `line` (a Synopsis) shows, every
// option of it, or with `shared_as_check`, those it shares with --check's line as one item.
std::string synopsis(const Program& program, unsigned char line, bool shared_as_check = false);

// The --help text: the usage, what the program reads and prints, an example of each mode and
// where the manual is, in at most 24 lines of at most 76 columns.
std::string help(const Program& program, std::span<const Kind> kinds);

// "NAME (arithmetic exercises) 1.1.0" and the licence.
std::string version(const Program& program);

// A phrase as a sentence, with a capital and a full stop: the summary, "The area of ...", or an
// option's text.
std::string sentence(std::string_view phrase);
// "Reads six integers from standard input: x1 y1 x2 y2 x3 y3."
std::string reads_sentence(const Program& program, std::span<const Kind> kinds);

// The example, as typed: $ echo "100 1.5" | scale_gap
std::string example_command(const Program& program);
// One command of each other mode, and what it does.
struct ModeExample {
    std::string_view what;
    std::string command;
    bool in_help = true; // or only in the manual page, where the help has no room
};
std::vector<ModeExample> mode_examples(const Program& program);

// The package the programs come in, as the build names it.
struct Package {
    std::string_view name;    // "arithmetic exercises"
    std::string_view version; // "1.1.0"
    std::string_view date;    // of the version, "2026-12-22"
    std::string_view year;    // of the date
};
const Package& package();

} // namespace cli::detail
