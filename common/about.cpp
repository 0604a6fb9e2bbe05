/*
 * Builds what a program says about itself from its description, the kinds of number it reads and
 * the fixed paragraphs below. The help text is put together in one pass: usage, summary, what is
 * read, example, options, batch mode, input rules and exit statuses. Running prose goes through
 * one function that fills lines, while the example keeps its own line breaks. The other functions
 * hand out the same parts unfilled, for a caller with a layout of its own. The tables are constant
 * and live as long as the program, so views of them stay valid.
 */
#include "common/about.h"

#include <cctype>

namespace cli::detail {

namespace {

constexpr Option the_options[] = {
    {"-b, --batch", "take every line of standard input as a problem of its own (batch mode)"},
    {"-h, --help", "print this help and exit"},
    {"--version", "print the version and exit"},
};

// The paragraphs here hold single spaces and no line breaks, because wrapped() splits only at
// spaces and would count a newline as part of a word.
constexpr std::string_view the_batch_mode =
    "In batch mode every line gets exactly what a run on that line alone would print, and lines of only white "
    "space are skipped. A line that has no answer prints nothing on standard output and its message, with "
    "\"line N: \" in front, on standard error, and the run goes on; the exit status is then 1. A failed write "
    "ends the run at once. Answers are written in large blocks, but all that has been answered is written "
    "before any read that may wait, so a caller that writes a line at a time gets each answer as soon as its "
    "line is complete.";

constexpr std::string_view the_output_notes =
    "Answers are written in blocks of up to 64 KiB, not a line at a time, so several runs writing to one pipe "
    "at once interleave at those blocks, which are larger than PIPE_BUF, as the output of any buffered program "
    "does; a message is written in one piece. A reader that has closed the pipe (SIGPIPE) and a file size "
    "limit (SIGXFSZ) end the program by that signal, silently, as they end the system's own tools.";

// The order matters: input_rules() returns the first one or two of these. The first also says how
// numbers are separated, so a program that reads only decimals still needs it.
constexpr std::string_view the_input_rules[] = {
    "Numbers are separated by white space, on one line or many, and whatever follows the last number is not "
    "read. An integer is an optional sign and decimal digits, from -2147483648 to 2147483647.",
    "A decimal number is digits with an optional point and exponent (1.5, -.25, 5., 3e-2), rounded once to the "
    "nearest single-precision float; it must be finite.",
};

// Meanings have no closing punctuation, since help() joins them with semicolons.
constexpr ExitStatus the_exit_statuses[] = {
    {0, "the answer was printed (in batch mode, every line's)"},
    {1, "bad input, a result out of range, or a failed read or write, with a message on standard error"},
    {2, "bad arguments"},
};

// The index is the number itself; from ten on, numbers_in_words() writes digits.
constexpr const char* counts[] = {"no", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"};

// "six integers", "an integer and a decimal number"
std::string numbers_in_words(std::span<const Kind> kinds)
{
    // Each pass takes one run of equal neighbours, so order is kept: integer, integer, decimal
    // gives "two integers and a decimal number", while integer, decimal, integer gives three
    // separate parts.
    std::string text;
    for (std::size_t i = 0; i < kinds.size();) {
        std::size_t same = 1;
        while (i + same < kinds.size() && kinds[i + same] == kinds[i])
            ++same;
        // A run that reaches the end of the list is the last one and gets "and" instead of a
        // comma.
        if (i > 0)
            text += i + same == kinds.size() ? " and " : ", ";
        const bool integer = kinds[i] == Kind::integer;
        if (same == 1)
            text += integer ? "an integer" : "a decimal number";
        else
            text.append(same < std::size(counts) ? counts[same] : std::to_string(same))
                .append(integer ? " integers" : " decimal numbers");
        i += same;
    }
    return text;
}

// Text filled into lines of at most 76 columns, the first starting after `first` characters
// already on its line, the others indented by `indent`. A word too long for any line has one
// of its own.
std::string wrapped(std::string_view text, std::size_t indent, std::size_t first = 0)
{
    constexpr std::size_t width = 76;
    std::string out;
    std::size_t column = first;
    bool line_begun = false; // a word on this line already
    while (!text.empty()) {
        const std::size_t end = text.find(' ');
        const std::string_view word = text.substr(0, end);
        // Without the test for npos, end + 1 would wrap round to 0 at the last word, nothing would
        // be removed and the loop would not end.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        // The 1 is the space before the word: at column 70 a word of five letters still fits, one
        // of six moves down. A line with no word yet is never broken, so an overlong word leaves
        // no empty line before it.
        if (line_begun && column + 1 + word.size() > width) {
            out.append("\n").append(indent, ' ');
            column = indent;
            line_begun = false;
        }
        if (line_begun) {
            out += ' ';
            ++column;
        }
        out += word;
        column += word.size();
        line_begun = true;
    }
    return out + "\n";
}

} // namespace

std::string usage(const Program& program)
{
    // The flags are spelled out here, not taken from the_options, so a new option has to be added
    // in both places.
    return std::string("usage: ").append(program.name).append(" [-b] [-h] [--version]");
}

std::string sentence(std::string_view phrase)
{
    std::string text(phrase);
    // toupper is undefined for negative values other than EOF, which a plain char may hold, hence
    // the cast to unsigned char first.
    if (!text.empty())
        text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    return text + ".";
}

std::string example_command(const Program& program)
{
    // Several numbers are quoted so that echo gets them as one argument, exactly as written; a
    // single number needs no quotes.
    const bool quote = program.example_input.find(' ') != std::string_view::npos;
    return std::string("$ echo ")
        .append(quote ? "\"" : "")
        .append(program.example_input)
        .append(quote ? "\"" : "")
        .append(" | ")
        .append(program.name);
}

std::string reads_sentence(const Program& program, std::span<const Kind> kinds)
{
    return std::string("Reads ")
        .append(numbers_in_words(kinds))
        .append(" from standard input: ")
        .append(program.numbers)
        .append(".");
}

std::span<const Option> options()
{
    return the_options;
}

std::string_view batch_mode()
{
    return the_batch_mode;
}

std::string_view output_notes()
{
    return the_output_notes;
}

std::span<const std::string_view> input_rules(std::span<const Kind> kinds)
{
    bool decimal = false;
    for (const Kind kind : kinds)
        decimal = decimal || kind == Kind::decimal;
    return std::span<const std::string_view>(the_input_rules).first(decimal ? 2 : 1);
}

std::span<const ExitStatus> exit_statuses()
{
    return the_exit_statuses;
}

std::string help(const Program& program, std::span<const Kind> kinds)
{
    std::string text = usage(program) + "\n\n";
    text += wrapped(sentence(program.summary), 0);
    text += "\n";
    // The description is appended as it stands, so it must already be whole sentences, unlike the
    // summary, which gets its capital and full stop from sentence().
    text += wrapped(reads_sentence(program, kinds).append(" ").append(program.description), 0);

    text.append("\nExample:\n  ").append(example_command(program)).append("\n");
    // The expected output may have several lines, and each is indented by two. A newline at its
    // very end adds no empty line, because nothing is left after it.
    for (std::string_view rest = program.example_output; !rest.empty();) {
        const std::size_t end = rest.find('\n');
        text.append("  ").append(rest.substr(0, end)).append("\n");
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    }

    text += "\nOptions:\n";
    for (const Option& option : options()) {
        constexpr std::size_t column = 15;
        // Flags are padded to column 15, where wrapped() also starts the continuation lines: "-h,
        // --help" takes 2 + 10 and gets 3 spaces. Flags longer than 13 characters would make this
        // unsigned subtraction wrap to a huge count.
        text.append("  ").append(option.flags).append(column - 2 - option.flags.size(), ' ');
        text += wrapped(option.text, column, column);
    }
    text.append("\n").append(wrapped(batch_mode(), 0));
    for (const std::string_view rule : input_rules(kinds))
        text.append("\n").append(wrapped(rule, 0));
    std::string statuses = "Exit status:";
    for (const ExitStatus& status : exit_statuses())
        statuses.append(" ").append(std::to_string(status.status)).append(" ").append(status.meaning).append(";");
    // Turns the semicolon after the last meaning into the full stop of the whole sentence.
    statuses.back() = '.';
    text.append("\n").append(wrapped(statuses, 0));
    return text;
}

std::string version(const Program& program)
{
    std::string text(program.name);
    text.append(" (").append(package_name()).append(") ").append(package_version()).append("\n");
    // CLI_YEAR is joined to the literals on both sides, so the build must define it as a quoted
    // string, not a bare number.
    text.append("Copyright (c) " CLI_YEAR " The ").append(package_name()).append(" authors.\n");
    text += "License MIT: <https://opensource.org/licenses/MIT>.\n"
            "This is free software: you are free to change and redistribute it.\n"
            "There is NO WARRANTY, to the extent permitted by law.\n";
    return text;
}

std::string_view package_name()
{
    return CLI_PACKAGE;
}

std::string_view package_version()
{
    return CLI_VERSION;
}

std::string_view package_date()
{
    return CLI_DATE;
}

} // namespace cli::detail
