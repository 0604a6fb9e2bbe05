/*
 * Builds the texts in which a program describes itself: usage lines, help page, version notice,
 * and the paragraphs and tables on its modes, input and exit statuses. What differs between
 * programs comes from Program and the kinds of number it reads; the flags in the synopses and mode
 * examples come from the table of options. help is the widest path: it takes the usage lines, each
 * a synopsis filled by wrapped, then adds filled sentences and examples. The fixed texts are
 * constants, so the views and spans handed out stay valid for the whole run.
 */
#include "cli/usage/about.h"

#include "cli/usage/options.h"

#include <cctype>

namespace cli::detail {

namespace {

constexpr std::string_view the_batch_mode =
    "In batch mode every line gets exactly what a run on that line alone would print, and lines of only white "
    "space are skipped. A line that has no answer prints nothing on standard output and its message, with "
    "\"line N: \" in front, on standard error, and the run goes on; the exit status is then 1. A failed write "
    "ends the run at once. Answers are written in large blocks, but all that has been answered is written "
    "before any read that may wait, so a caller that writes a line at a time gets each answer as soon as its "
    "line is complete. Input that comes in bulk, as from a file, is answered on several threads (-j, by default "
    "as many as the processors the program may run on), with the same output, messages and exit status as on "
    "one.";

constexpr std::string_view the_check_mode =
    "With --check, COMMAND and its arguments are another program's command line, found on PATH as a shell "
    "would find it but started without one, so nothing in it is quoted again. It is run once for each of N "
    "problems, with the problem on its standard input as a person would type it: the numbers separated by "
    "blanks, on one line. Its standard output must be, byte for byte, what this program prints for the problem. "
    "The problems are made from the seed: the example, then problems where solutions go wrong most often (zero, "
    "signs, the ends of the integer range, 2^24, the exercise's own edges), then any; only problems on which "
    "the exercise is defined as stated, with no integer overflow. The report shows the first failures with "
    "their input, the expected and the received output, where they first differ and a command line that "
    "repeats the run; the simplest problem found that fails the same way; the likely mistake, where every "
    "failing answer is what a known mistake prints; and, last, how many passed and failed and the seed. Each "
    "run is a process group of its own, killed when its time is up or when the check is interrupted.";

// POSIX keeps a write to a pipe in one piece only up to PIPE_BUF bytes, which is why the size of
// the blocks matters to several writers.
constexpr std::string_view the_output_notes =
    "Answers are written in blocks of up to 64 KiB, not a line at a time, so several runs writing to one pipe "
    "at once interleave at those blocks, which are larger than PIPE_BUF, as the output of any buffered program "
    "does; a message is written in one piece. A reader that has closed the pipe (SIGPIPE) and a file size "
    "limit (SIGXFSZ) end the program by that signal, silently, as they end the system's own tools.";

// The order matters: input_rules hands out a prefix, the integer rule alone or both. The limits
// are those IntegerParser keeps, a magnitude of 2^31 after a minus sign and one less otherwise.
constexpr std::string_view the_input_rules[] = {
    "Numbers are separated by white space, on one line or many, and whatever follows the last number is not "
    "read. An integer is an optional sign and decimal digits, from -2147483648 to 2147483647.",
    "A decimal number is digits with an optional point and exponent (1.5, -.25, 5., 3e-2), rounded once to the "
    "nearest single-precision float; it must be finite.",
};

constexpr ExitStatus the_exit_statuses[] = {
    {0, "the answer was printed (in batch mode, every line's; with --check, every problem passed)"},
    {1,
        "bad input, a result out of range, or a failed read or write, with a message on standard error (with "
        "--check, a problem failed)"},
    {2, "bad arguments, or a COMMAND that cannot be started"},
};

// The index is the number itself, so no word can be dropped without shifting the others; from 10
// on, numbers_in_words writes digits.
constexpr const char* counts[] = {"no", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"};

// "six integers", "an integer and a decimal number"
std::string numbers_in_words(std::span<const Kind> kinds)
{
    // Only neighbours of one kind are counted together, so the order of input is kept. Integer,
    // integer, decimal gives a run of 2, then a run of 1 that reaches the end: "two integers and a
    // decimal number". No kinds give an empty text.
    std::string text;
    for (std::size_t i = 0; i < kinds.size();) {
        std::size_t same = 1;
        while (i + same < kinds.size() && kinds[i + same] == kinds[i])
            ++same;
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

} // namespace

// Text filled into lines of at most 76 columns, the first starting after `first` characters
// already on its line, the others indented by `indent`. A word too long for any line has one
// of its own.
std::string wrapped(std::string_view text, std::size_t indent, std::size_t first)
{
    // Only spaces part words: a newline within the text would count as a letter and upset the
    // columns. What fills the first `first` columns is counted here but must be written by the
    // caller.
    constexpr std::size_t width = 76;
    std::string out;
    std::size_t column = first;
    bool line_begun = false; // a word on this line already
    while (!text.empty()) {
        const std::size_t end = text.find(' ');
        const std::string_view word = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        // The 1 is the space before the word: from column 70 a word of 5 letters ends at 76 and
        // stays, one of 6 moves down. Without line_begun, a word too long for a line would leave
        // an empty line before it.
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

std::string synopsis(const Program& program, unsigned char line)
{
    // The option that makes the mode comes first, then the others, each in brackets. On the line
    // of a run, an option with a value goes with batch mode, and stands in its brackets:
    // [-b [-j N]].
    const auto goes_with_batch = [line](const Option& option) { return line == run_line && !option.value.empty(); };
    // Gives only the flag and its value, as in "-j N"; the brackets are added where it is used.
    const auto bracketed = [](const Option& option) {
        std::string text = short_flag(option);
        if (!option.value.empty())
            text.append(" ").append(option.value);
        return text;
    };
    // Options that lead the line have a pass of their own, so they come first wherever they stand
    // in the table, and without brackets, as they are what selects this line.
    std::string text(program.name);
    for (const Option& option : options())
        if (option.leads_line() && (option.lines & line) != 0)
            text.append(" --").append(option.name).append(option.value.empty() ? "" : " ").append(option.value);
    for (const Option& option : options()) {
        if ((option.lines & line) == 0 || option.leads_line() || goes_with_batch(option))
            continue;
        std::string item = bracketed(option);
        // The loop above skips options with a value on the run line, so this is the only place
        // they are written: the batch option has to be on that line for them to appear.
        if (line == run_line && option.mode == Mode::batch) {
            for (const Option& with : options())
                if ((with.lines & line) != 0 && goes_with_batch(with))
                    item.append(" [").append(bracketed(with)).append("]");
        }
        text.append(" [").append(item).append("]");
    }
    if (line == check_line)
        text += " [--] COMMAND [ARG...]";
    return text;
}

std::string usage(const Program& program)
{
    const std::size_t indent = std::string_view("usage: ").size();
    std::string text = "usage:";
    for (const unsigned char line : {run_line, check_line, generate_line}) {
        if (line != run_line)
            text.append(indent, ' ');
        else
            text += ' ';
        // The words of the line wrap under the first word after the name.
        const std::string words = synopsis(program, line);
        // The name is already part of the words, so the first line starts at column 7, after
        // "usage: " or as many blanks. For a name of 3 letters, later lines are indented by 7 + 3
        // + 1 = 11.
        text += wrapped(words, indent + program.name.size() + 1, indent);
    }
    return text;
}

std::string sentence(std::string_view phrase)
{
    std::string text(phrase);
    // An empty phrase has no first letter to change and becomes just ".". The cast to unsigned
    // char is needed because toupper is undefined for negative values other than EOF, which a
    // plain char may hold.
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
        {"Problems to try:", name + " " + short_flag(option_for(Mode::generate)) + " 5"},
        {"Judge a solution of the exercise:", name + " " + short_flag(option_for(Mode::check)) + " ./my_solution"}};
}

std::string reads_sentence(const Program& program, std::span<const Kind> kinds)
{
    return std::string("Reads ")
        .append(numbers_in_words(kinds))
        .append(" from standard input: ")
        .append(program.number_names)
        .append(".");
}

std::string_view batch_mode()
{
    return the_batch_mode;
}

std::string_view check_mode()
{
    return the_check_mode;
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
    // One decimal among the kinds is enough for both rules; a program that reads only integers
    // gets the first.
    return std::span<const std::string_view>(the_input_rules).first(decimal ? 2 : 1);
}

std::span<const ExitStatus> exit_statuses()
{
    return the_exit_statuses;
}

std::string help(const Program& program, std::span<const Kind> kinds)
{
    std::string text = usage(program) + "\n";
    text += wrapped(sentence(program.summary), 0);
    text += wrapped(reads_sentence(program, kinds).append(" ").append(program.description), 0);

    text.append("\n  ").append(example_command(program)).append("\n");
    // A newline at the end of the output adds no empty line: after "5\n" is cut at its newline,
    // nothing is left and the loop ends. Output without one is taken whole, as substr and the
    // removal both allow for npos.
    for (std::string_view rest = program.example_output; !rest.empty();) {
        const std::size_t end = rest.find('\n');
        text.append("  ").append(rest.substr(0, end)).append("\n");
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    }
    // The other modes, a line each, their commands in one column.
    for (const ModeExample& example : mode_examples(program)) {
        // Must be no less than the longest `what`, since the subtraction is unsigned and would
        // wrap round to a huge count. The longest now has 33 characters, which leaves 2 blanks
        // before its command.
        constexpr std::size_t column = 35;
        text.append(example.what).append(column - example.what.size(), ' ').append(example.command).append("\n");
    }
    text.append("\nOptions, the modes, the input rules, the exit status: man ").append(program.name).append("\n");
    return text;
}

std::string version(const Program& program)
{
    std::string text(program.name);
    text.append(" (").append(package_name()).append(") ").append(package_version()).append("\n");
    // CLI_YEAR has to be a string literal, as it is joined to its neighbours at compile time.
    text.append("Copyright (c) " CLI_YEAR " The ").append(package_name()).append(" authors.\n");
    text += "License MIT: <https://opensource.org/licenses/MIT>.\n"
            "This is free software: you are free to change and redistribute it.\n"
            "There is NO WARRANTY, to the extent permitted by law.\n";
    return text;
}

// The view is good after the return only if the macro is a string literal or something else that
// lasts as long; the same goes for the version and the date below.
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
