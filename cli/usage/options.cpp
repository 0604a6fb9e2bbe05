/*
 * Keeps the constant table of command-line options and turns its rows into text. A row joins an
 * option's names and help phrase to the usage lines it appears on, the mode it asks for and a
 * pointer to the Arguments member that takes its value. Callers walk the table through a span or
 * fetch the row of a mode, then hand rows to the functions that spell the flags or the
 * description. Defaults are read from a fresh Arguments, so a change there reaches the help as
 * well.
 */
#include "cli/usage/options.h"

#include <charconv>
#include <cstdint>
#include <type_traits>

namespace cli::detail {

namespace {

constexpr std::uint64_t most_problems = 1000000000;
constexpr std::uint64_t most_jobs = 1024;
constexpr std::uint64_t most_seconds = 86400;
constexpr std::uint64_t most_mebibytes = std::uint64_t{1} << 24; // 16 TiB

// Entries are positional, in the order of Option's members. A row that only sets something carries
// Mode::single. The type of the member pointer decides what kind of value is taken, and the two
// numbers after it, where given, bound that value. Both -n and --generate store into count, with
// different upper bounds.
constexpr Option the_options[] = {
    {'b', "batch", "", "take every line of standard input as a problem of its own", run_line, Mode::batch},
    {0, "explain", "",
        "read one problem as a run does and print its steps in order: each value as this program computes it, in "
        "single precision, beside what the same step gives in double, as Python, JavaScript or a C double computes "
        "it; where the two first part; and what each prints",
        explain_line, Mode::explain},
    {'h', "help", "", "print the usage, what the program computes and an example of each mode, and exit", run_line,
        Mode::help},
    {0, "version", "", "print the version and exit", run_line, Mode::version},
    {0, "check", "", "run COMMAND on generated problems and compare what it prints with this program's answers",
        check_line, Mode::check},
    {0, "grade", "",
        "run each SOLUTION on the same generated problems, as --check runs a COMMAND, and print a summary, a line "
        "a solution",
        grade_line, Mode::grade},
    {'n', "", "N", "check N problems", check_line | grade_line, Mode::single, &Arguments::count, 1, most_problems},
    {0, "seed", "S",
        "make the problems from the seed S, a whole number (by default a random one, which the report names)",
        check_line | grade_line | generate_line, Mode::single, &Arguments::seed, 0, UINT64_MAX},
    {0, "small", "",
        "make problems of small numbers, for work by hand: integers of a few digits and decimals of at most two "
        "places, at the exercise's edges where small numbers reach them",
        check_line | grade_line | generate_line, Mode::single, &Arguments::small},
    {0, "strict", "",
        "also give problems that this program answers with an error (a result out of range), and expect one there "
        "too: a nonzero exit status and nothing on standard output",
        check_line | grade_line, Mode::single, &Arguments::strict},
    {0, "timeout", "SEC",
        "give each run at most SEC seconds of processor time, fractions allowed, and three times that to wait",
        check_line | grade_line, Mode::single, &Arguments::timeout, 0, most_seconds},
    {0, "memory", "MIB", "give each run at most MIB mebibytes of address space, or no limit for 0",
        check_line | grade_line, Mode::single, &Arguments::memory, 0, most_mebibytes},
    {'j', "jobs", "N",
        "answer the lines of -b on N threads, or make N runs at once with --check or --grade, all solutions "
        "together (by default, as many as there are processors, for -b from a pipe one fewer)",
        run_line | check_line | grade_line, Mode::single, &Arguments::jobs, 1, most_jobs},
    {0, "format", "F",
        "write what was found as F: text, for a person, json, one JSON document, or junit, JUnit XML with a test "
        "suite a solution; with --generate, text, or json, a JSON object a line",
        check_line | grade_line | generate_line, Mode::single, &Arguments::format},
    {'q', "quiet", "", "write only the report's last line, and with --grade the summary", check_line | grade_line,
        Mode::single, &Arguments::quiet},
    {0, "reports", "DIR", "also write each solution's full report to a file of its own, DIR/NAME.txt", grade_line,
        Mode::single, &Arguments::reports},
    {'a', "answers", "", "follow each problem with its answer, as -b prints it, and a blank line", generate_line,
        Mode::single, &Arguments::answers},
    {0, "generate", "N",
        "print N problems, one per line, or with -a each followed by its answer and a blank line, as --check would "
        "make them",
        generate_line, Mode::generate, &Arguments::count, 1, UINT64_MAX},
};

template <typename Number>
std::string text_of(Number number)
{
    char text[32];
    // to_chars adds no terminating zero, so the string is built from the start and the end it
    // returns. A double takes its shortest exact form, at most 24 characters: 2.0 gives "2".
    return {text, std::to_chars(text, text + sizeof text, number).ptr};
}

} // namespace

std::span<const Option> options()
{
    return the_options;
}

const Option& option_for(Mode mode)
{
    // The table has a row for every enumerator of Mode. Mode::single matches the first row that
    // asks for no mode of its own, which is -n.
    for (const Option& option : the_options)
        if (option.mode == mode)
            return option;
    return the_options[0];
}

std::string flags_of(const Option& option)
{
    std::string flags;
    if (option.letter != 0)
        flags.append(1, '-').append(1, option.letter);
    // The comma is needed only after a letter: the row of -j gives "-j, --jobs N", that of --seed
    // starts with its dashes.
    if (!option.name.empty())
        flags.append(flags.empty() ? "--" : ", --").append(option.name);
    if (!option.value.empty())
        flags.append(" ").append(option.value);
    return flags;
}

std::string short_flag(const Option& option)
{
    // Braces make a string of these two characters; parentheses would mean a count and a
    // character, and repeat the letter.
    return option.letter != 0 ? std::string{'-', option.letter} : "--" + std::string(option.name);
}

std::string described(const Option& option)
{
    // A mode's own value (the N of --generate) has no default, and neither has a field whose
    // default leaves the choice to the mode (-j 0) or to chance (--seed).
    static constexpr Arguments defaults{};
    std::string shown = std::visit(
        [](auto field) -> std::string {
            using Taken = decltype(field);
            // The choice is made at compile time because the last branch would not compile for
            // every alternative: a monostate is no member pointer, and to_chars takes no
            // string_view. Numbers reach that branch, where 0 means nothing to show: jobs gives no
            // text, timeout "2", memory "4096". Format indexes format_names, so the two must keep
            // the same order.
            if constexpr (std::is_same_v<Taken, std::monostate> ||
                std::is_same_v<Taken, std::optional<std::uint64_t> Arguments::*> ||
                std::is_same_v<Taken, bool Arguments::*> || std::is_same_v<Taken, std::string_view Arguments::*>)
                return {};
            else if constexpr (std::is_same_v<Taken, Format Arguments::*>)
                return std::string(format_names[static_cast<std::size_t>(defaults.*field)]);
            else
                return defaults.*field == 0 ? std::string() : text_of(defaults.*field);
        },
        option.field);
    std::string text(option.text);
    // The mode is tested because --generate shares count with -n and would otherwise show
    // "(1000)", the default that belongs to -n.
    if (option.mode == Mode::single && !shown.empty())
        text.append(" (").append(shown).append(")");
    return text;
}

} // namespace cli::detail
