#pragma once

// The command line every program takes, declared once: a table of options, each with its names,
// what it sets and the modes it goes with. The parser of the arguments (entry/arguments.h), the
// usage lines, --help, the manual page and the bash completion all read this table, and none
// names an option of its own.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace cli::detail {

enum class Mode : unsigned char { single, batch, explain, check, grade, generate, help, version };

// The usage lines an option belongs to: the program's own run, --check's, --grade's or
// --generate's; and --explain's, a mode of its own that takes no other option, shown on the line
// of a run.
enum Synopsis : unsigned char { run_line = 1, check_line = 2, generate_line = 4, explain_line = 8, grade_line = 16 };
// The lines the usage shows, in order.
inline constexpr unsigned char synopsis_lines[] = {run_line, check_line, grade_line, generate_line};
inline constexpr unsigned char every_line = run_line | check_line | generate_line | explain_line | grade_line;

// How --check and --grade write what they found, and --generate its problems: as a person reads
// them, or as JSON, or, of a check, JUnit XML, for other programs.
enum class Format : unsigned char { text, json, junit };
inline constexpr std::string_view format_names[] = {"text", "json", "junit"};

// What the arguments ask for. The defaults here are the defaults of the options, as the help
// shows them.
struct Arguments {
    Mode mode = Mode::single;
    std::uint64_t count = 1000;        // problems: -n, or the N of --generate
    std::optional<std::uint64_t> seed; // --seed
    double timeout = 2;                // --timeout, in seconds
    unsigned jobs = 0;                 // -j; 0 leaves it to the mode
    std::uint64_t memory = 4096;       // --memory, in MiB of address space for each run; 0 no limit
    Format format = Format::text;      // --format
    bool quiet = false;                // -q
    std::string_view reports;          // --reports DIR, or empty
    bool small = false;                // --small
    bool strict = false;               // --strict
    bool answers = false;              // --answers
    std::span<char*> command;          // with --check: COMMAND and its arguments; with --grade, the solutions
};

// Where an option's value goes. A whole number goes into an integer field, from `least` to
// `most`; a number of seconds, fractions allowed, into a double, more than 0 and at most `most`;
// a name of format_names into a Format; any text into a string_view; and a flag sets a bool.
using Field = std::variant<std::monostate, std::uint64_t Arguments::*, std::optional<std::uint64_t> Arguments::*,
    unsigned Arguments::*, double Arguments::*, Format Arguments::*, std::string_view Arguments::*, bool Arguments::*>;

// One option as the user writes it, as the help shows it, and what giving it does.
struct Option {
    char letter;              // the short name, or 0
    std::string_view name;    // the long name without its dashes, or empty
    std::string_view value;   // what the value stands for ("N", "SEC"), or empty for a flag
    std::string_view text;    // what it does, as a phrase
    unsigned char lines;      // of Synopsis
    Mode mode = Mode::single; // the mode it asks for, if any
    Field field = {};
    std::uint64_t least = 0;
    std::uint64_t most = 0;

    // Whether the option makes a mode of its own that leads its usage line: --check, --grade,
    // --generate.
    constexpr bool leads_line() const
    {
        return mode != Mode::single && (lines & (check_line | grade_line | generate_line)) != 0;
    }
};

std::span<const Option> options();

// The option that asks for a mode.
const Option& option_for(Mode mode);

// "-b, --batch", "-n N", "--seed S"
std::string flags_of(const Option& option);
// The shortest way to write it: "-b", "--seed"
std::string short_flag(const Option& option);

// What the option does, with the default it leaves where it is not given, where there is one to
// show: "check N problems (1000)".
std::string described(const Option& option);

} // namespace cli::detail
