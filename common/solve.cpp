#include "solve.h"

#include <cstring>

namespace cli {

void Numbers::explain(std::string& text) const
{
    if (problem_ == Problem::none) {
        text.append("input ended after ").append(std::to_string(taken_)).append(" of ").append(std::to_string(count_));
        text.append(count_ == 1 ? " number" : " numbers");
    } else {
        text.append("number ").append(std::to_string(taken_ + 1)).append(" of ").append(std::to_string(count_));
        text.append(": ").append(describe(problem_)).append(", got ");
        append_quoted(text, text_, stopped_);
    }
}

namespace detail {

namespace {

std::string with_errno(const char* what, int error)
{
    return error == 0 ? std::string(what) : std::string(what) + ": " + std::strerror(error);
}

// Reads and answers one problem. False if it has no answer; unless the input failed, the
// message says why. Inlined into the loop over lines, where a call per line shows.
[[gnu::always_inline]] inline bool answer_one(const Solver& solver, Console& console, bool batch, std::uint64_t line)
{
    console.output.make_room();
    const std::uint64_t mark = console.output.mark();
    Numbers numbers(console.input, batch, solver.reads.size());
    const Outcome outcome = solver.answer(solver.compute, numbers);
    if (outcome == Outcome::answered)
        return true;
    console.output.take_back(mark);
    if (!console.input.failed()) {
        std::string& message = console.messages.begin(line);
        if (outcome == Outcome::out_of_range)
            message += "result out of range";
        else
            numbers.explain(message);
        console.messages.send();
    }
    return false;
}

} // namespace

int solve(const Solver& solver, Console& console, bool batch)
{
    bool all_answered = true;
    if (!batch) {
        all_answered = answer_one(solver, console, false, 0);
    } else {
        for (std::uint64_t line = 1;; ++line) {
            const int next = console.input.skip_space(true);
            if (next == Input::end)
                break;
            if (next != '\n') {
                // Whatever the line holds after its numbers, or after a bad one, is not read.
                all_answered = answer_one(solver, console, true, line) && all_answered;
                if (console.input.failed() || console.output.failed())
                    break;
            }
            console.input.skip_line();
        }
    }
    if (console.input.failed()) {
        console.messages.report(with_errno("cannot read standard input", console.input.error()));
        return 1;
    }
    const int status = finish(console.output, console.messages);
    return status != 0 ? status : all_answered ? 0 : 1;
}

int finish(Output& output, Messages& messages)
{
    if (output.flush())
        return 0;
    messages.report(with_errno("cannot write standard output", output.error()));
    return 1;
}

std::string usage(const Program& program)
{
    return "usage: " + std::string(program.name) + " [-b] [-h] [--version]";
}

std::string what_it_reads(std::span<const Kind> reads)
{
    constexpr const char* counts[] = {"no", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"};
    std::string text;
    for (std::size_t i = 0; i < reads.size();) {
        std::size_t same = 1;
        while (i + same < reads.size() && reads[i + same] == reads[i])
            ++same;
        if (i > 0)
            text += i + same == reads.size() ? " and " : ", ";
        const bool integer = reads[i] == Kind::integer;
        if (same == 1)
            text += integer ? "an integer" : "a decimal number";
        else
            text += std::string(same < std::size(counts) ? counts[same] : std::to_string(same).c_str()) +
                    (integer ? " integers" : " decimal numbers");
        i += same;
    }
    return text;
}

std::string help(const Solver& solver)
{
    const Program& program = solver.program;
    const bool quote = program.example_input.find(' ') != std::string_view::npos;
    std::string text = usage(program);
    text.append("\n\nReads ").append(what_it_reads(solver.reads)).append(" from standard input: ");
    text.append(program.reads).append(".\n").append(program.description);
    text.append("\nExample:\n  $ echo ").append(quote ? "\"" : "").append(program.example_input);
    text.append(quote ? "\"" : "").append(" | ").append(program.name).append("\n");
    for (std::string_view rest = program.example_output; !rest.empty();) {
        const std::size_t end = rest.find('\n');
        text.append("  ").append(rest.substr(0, end)).append("\n");
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    }
    text += "\n"
            "Options:\n"
            "  -b, --batch  take every line of standard input as a problem of its own and\n"
            "               print each answer, just as a run on that line alone would; a\n"
            "               line that has none is reported with its number and skipped\n"
            "  -h, --help   print this help and exit\n"
            "  --version    print the version and exit\n"
            "\n"
            "Numbers are separated by white space, on one line or many, and whatever\n"
            "follows the last number is not read. An integer is an optional sign and\n"
            "decimal digits, from -2147483648 to 2147483647.\n";
    bool decimal = false;
    for (const Kind kind : solver.reads)
        decimal = decimal || kind == Kind::decimal;
    if (decimal)
        text += "A decimal number is digits with an optional point and exponent (1.5, -.25,\n"
                "5., 3e-2), rounded once to the nearest single-precision float; it must be\n"
                "finite.\n";
    text += "\n"
            "Exit status: 0 the answer was printed (in batch mode, every line's); 1 bad\n"
            "input, a result out of range or a failed read or write, with a message on\n"
            "standard error; 2 bad arguments.\n";
    return text;
}

} // namespace detail
} // namespace cli
