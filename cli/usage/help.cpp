/*
 * Builds what a program says about itself: the usage lines, --help, --version, and the phrases the
 * manual page shares with them. The text comes from the Program passed in and from the options()
 * table, whose line flags decide where an option is shown. synopsis() makes one unwrapped line,
 * usage() fills such lines through wrapped(), and help() joins the usage, the sentences, the
 * example and the rows of mode_examples(). The functions keep no state between calls.
 */
#include "cli/usage/help.h"

#include "cli/usage/options.h"

#include <algorithm>
#include <cctype>

namespace cli::detail {

namespace {

// A blank that does not end a word, while a usage line is filled.
constexpr char item_blank = '\x1f';

// Indexed by the count itself. Slots 0 and 1 only keep the others in place, since a group has at
// least one number and a single one takes an article.
constexpr const char* counts[] = {"no", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"};

// "six integers", "an integer and a decimal number"
std::string numbers_in_words(std::span<const Kind> kinds)
{
    std::string text;
    for (std::size_t i = 0; i < kinds.size();) {
        std::size_t same = 1;
        while (i + same < kinds.size() && kinds[i + same] == kinds[i])
            ++same;
        // "and" goes before the last group, a comma before those in between: integer, integer,
        // decimal gives "two integers and a decimal number".
        if (i > 0)
            text += i + same == kinds.size() ? " and " : ", ";
        const bool integer = kinds[i] == Kind::integer;
        // Words reach to nine; ten equal kinds read "10 integers".
        if (same == 1)
            text += integer ? "an integer" : "a decimal number";
        else
            text.append(same < std::size(counts) ? counts[same] : std::to_string(same))
                .append(integer ? " integers" : " decimal numbers");
        i += same;
    }
    return text;
}

} // namespace

std::string wrapped(std::string_view text, std::size_t indent, std::size_t first)
{
    constexpr std::size_t width = 76;
    std::string out;
    std::size_t column = first;
    // The column cannot tell this, since a line may begin with an indent or with text the caller
    // has already written.
    bool line_begun = false; // a word on this line already
    while (!text.empty()) {
        const std::size_t end = text.find(' ');
        const std::string_view word = text.substr(0, end);
        // The last word has no blank after it; end + 1 would then wrap around to 0, remove nothing
        // and loop forever.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        // The 1 is the blank before the word: at column 70 a word of five letters still fits and
        // one of six moves down. The first word of a line is never moved, so one that is too long
        // cannot cause endless breaks.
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

std::string synopsis(const Program& program, unsigned char line, bool shared_as_check)
{
    // The option that makes the mode comes first, then the others, each in brackets. On the line
    // of a run, an option with a value goes with batch mode, and stands in its brackets:
    // [-b [-j N]].
    const auto goes_with_batch = [line](const Option& option) { return line == run_line && !option.value.empty(); };
    const auto bracketed = [](const Option& option) {
        std::string text = short_flag(option);
        if (!option.value.empty())
            text.append(" ").append(option.value);
        return text;
    };
    std::string text(program.name);
    // The options that make the mode stand first and without brackets, wherever the table has
    // them; the loop further down skips them.
    for (const Option& option : options())
        if (option.leads_line() && (option.lines & line) != 0)
            text.append(" --").append(option.name).append(option.value.empty() ? "" : " ").append(option.value);
    if (shared_as_check)
        text += " [as " + short_flag(option_for(Mode::check)) + "]";
    for (const Option& option : options()) {
        // --explain, alone on a line of its own, is shown on a run's.
        const unsigned char lines = option.lines & explain_line ? option.lines | run_line : option.lines;
        // Options that belong to batch mode are passed over here, because the batch item below
        // takes them into its own brackets.
        if ((lines & line) == 0 || option.leads_line() || goes_with_batch(option))
            continue;
        // The "[as ...]" item already stands for these.
        if (shared_as_check && (lines & check_line) != 0)
            continue;
        std::string item = bracketed(option);
        if (line == run_line && option.mode == Mode::batch) {
            for (const Option& with : options())
                if ((with.lines & line) != 0 && goes_with_batch(with))
                    item.append(" [").append(bracketed(with)).append("]");
        }
        text.append(" [").append(item).append("]");
    }
    if (line == check_line)
        text += " [--] COMMAND [ARG...]";
    if (line == grade_line)
        text += " [--] SOLUTION...";
    return text;
}

std::string usage(const Program& program)
{
    const std::size_t indent = std::string_view("usage: ").size();
    std::string text = "usage:";
    // The run's line shares its line with "usage:", so synopsis_lines has to begin with run_line;
    // the others are moved in by the same seven columns.
    for (const unsigned char line : synopsis_lines) {
        if (line != run_line)
            text.append(indent, ' ');
        else
            text += ' ';
        // The words of the line wrap under the first word after the name; the blanks inside an
        // item's brackets hold it together, so that [--timeout SEC] stays on one line.
        std::string words = synopsis(program, line, line == grade_line);
        // In "[-b [-j N]]" the depth is 1 at the first blank and 2 at the second, so both are
        // protected; blanks between items are at depth 0 and may break.
        int depth = 0;
        for (char& c : words) {
            depth += c == '[' ? 1 : c == ']' ? -1 : 0;
            if (c == ' ' && depth > 0)
                c = item_blank;
        }
        // The name and a blank are added to the indent of later lines: with a name of five letters
        // they start at column 13. The blanks are put back only after the filling, which would
        // otherwise break at them.
        std::string filled = wrapped(words, indent + program.name.size() + 1, indent);
        std::ranges::replace(filled, item_blank, ' ');
        text += filled;
    }
    return text;
}

std::string sentence(std::string_view phrase)
{
    std::string text(phrase);
    // Guards text[0]; an empty phrase gives just ".".
    if (!text.empty())
        text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    return text + ".";
}

std::string example_command(const Program& program)
{
    const bool quote = program.example_input.find(' ') != std::string_view::npos;
    return std::string("$ echo ")
        .append(quote ? "\"" : "")
        .append(program.example_input)
        .append(quote ? "\"" : "")
        .append(" | ")
        .append(program.name);
}

std::vector<ModeExample> mode_examples(const Program& program)
{
    const std::string name(program.name);
    return {{"Batch mode, a problem a line:", name + " " + short_flag(option_for(Mode::batch)) + " < problems.txt"},
        {"Problems to try:", name + " " + short_flag(option_for(Mode::generate)) + " 5", false},
        {"Judge a solution of the exercise:", name + " " + short_flag(option_for(Mode::check)) + " ./my_solution"},
        {"Grade a class's solutions:", name + " " + short_flag(option_for(Mode::grade)) + " solutions/*", false}};
}

std::string reads_sentence(const Program& program, std::span<const Kind> kinds)
{
    return std::string("Reads ")
        .append(numbers_in_words(kinds))
        .append(" from standard input: ")
        .append(program.number_names)
        .append(".");
}

std::string help(const Program& program, std::span<const Kind> kinds)
{
    std::string text = usage(program) + "\n";
    text += wrapped(sentence(program.summary), 0);
    text += wrapped(reads_sentence(program, kinds).append(" ").append(program.description), 0);

    text.append("\n  ").append(example_command(program)).append("\n");
    // Each line is indented by two blanks. A newline at the very end leaves nothing over, so it
    // adds no empty line.
    for (std::string_view rest = program.example_output; !rest.empty();) {
        const std::size_t end = rest.find('\n');
        text.append("  ").append(rest.substr(0, end)).append("\n");
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    }
    // The other modes, a line each, their commands in one column, and last the manual, where all
    // the rest is.
    constexpr std::size_t column = 35;
    // The subtraction is unsigned, so `what` may have at most 35 characters; the longest passed in
    // has 33.
    const auto row = [&](std::string_view what, std::string_view command) {
        text.append(what).append(column - what.size(), ' ').append(command).append("\n");
    };
    for (const ModeExample& example : mode_examples(program))
        if (example.in_help)
            row(example.what, example.command);
    row("Every option, mode and rule:", "man " + std::string(program.name));
    return text;
}

std::string version(const Program& program)
{
    std::string text(program.name);
    text.append(" (").append(package().name).append(") ").append(package().version).append("\n");
    text.append("Copyright (c) ").append(package().year).append(" The ").append(package().name).append(" authors.\n");
    text += "License MIT: <https://opensource.org/licenses/MIT>.\n"
            "This is free software: you are free to change and redistribute it.\n"
            "There is NO WARRANTY, to the extent permitted by law.\n";
    return text;
}

const Package& package()
{
    // Static, because the caller gets a reference that must outlive the call.
    static constexpr Package the_package = {CLI_PACKAGE, CLI_VERSION, CLI_DATE, CLI_YEAR};
    return the_package;
}

} // namespace cli::detail
