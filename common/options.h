#pragma once

// The command line every program takes, declared once: the parser, the usage lines, --help and
// the manual page are all made from the table of options. The rules are getopt_long's, without
// reordering: short options bundle (-bh), a value follows its option in the same argument or the
// next (-j4, -j 4, --jobs=4, --jobs 4), a long option may be shortened while it stays unique,
// `--` ends the options, and so does the first operand, which with --check is the command to run:
// what follows it is the candidate's own.

#include "common/message.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace cli::detail {

enum class Mode : unsigned char { single, batch, check, generate, help, version };

// The usage lines an option belongs to: the program's own run, --check's or --generate's.
enum Synopsis : unsigned char { run_line = 1, check_line = 2, generate_line = 4 };

// One option as the user writes it and as the help shows it.
struct Option {
    char letter;            // the short name, or 0
    std::string_view name;  // the long name without its dashes, or empty
    std::string_view value; // what the value stands for ("N", "SEC"), or empty for a flag
    std::string_view text;  // what it does, as a phrase
    unsigned char lines;    // of Synopsis
};
std::span<const Option> options();

// "-b, --batch", "-n N", "--seed S"
std::string flags_of(const Option& option);

struct Arguments {
    Mode mode = Mode::single;
    std::uint64_t count = 1000;        // problems: -n, or the N of --generate
    std::optional<std::uint64_t> seed; // --seed
    double timeout = 2;                // --timeout, in seconds
    unsigned jobs = 0;                 // -j; 0 leaves it to the mode
    std::span<char*> command;          // with --check: COMMAND and its arguments
};

// The arguments, or nothing after a usage error has been reported in a message that names what
// is wrong; the caller adds the usage lines.
std::optional<Arguments> parse_arguments(int argc, char* argv[], Messages& messages);

} // namespace cli::detail
