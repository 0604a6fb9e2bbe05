/*
 * Runs a solver over the input, once for a single problem or line by line in batch mode, and turns
 * the outcomes into messages and an exit status. Each attempt either keeps its output or has it
 * taken back and, unless reading failed, replaced by a message. Read and write failures are
 * reported once, after the loop.
 */
#include "solve.h"

#include <cstring>

namespace cli {

void Numbers::explain(std::string& text) const
{
    // No bad number means the input ran out: one taken of two gives "input ended after 1 of 2
    // numbers".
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
    // Drops whatever the computation printed before it failed, back to the mark, so a failed
    // problem leaves no partial answer.
    console.output.take_back(mark);
    // A failed read is left to solve, which reports it once after the loop.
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
            // Blank lines still advance the count. answer_one stands left of &&, so an earlier
            // failure doesn't stop later lines from being answered.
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
    // A write failure decides the status first; otherwise one unanswered problem is enough for 1.
    return status != 0 ? status : all_answered ? 0 : 1;
}

int finish(Output& output, Messages& messages)
{
    if (output.flush())
        return 0;
    messages.report(with_errno("cannot write standard output", output.error()));
    return 1;
}

} // namespace detail
} // namespace cli
