#include "cli/run/answer.h"

#include <cstring>

namespace cli::detail {

void report_failure(Messages& messages, std::string_view what, int error)
{
    Message& message = messages.begin().append(what);
    if (error != 0)
        message.append(": ").append(std::strerror(error));
    messages.send();
}

namespace {

// Reads and answers one problem. False if it has no answer; unless the input failed, the
// message says why. Inlined into the loop over lines, where a call per line shows.
[[gnu::always_inline]] inline bool answer_one(const Binding& binding, Console& console, bool batch, std::uint64_t line)
{
    console.output.make_room();
    const std::uint64_t mark = console.output.mark();
    NumberReader reader(console.input, batch, binding.kinds.size());
    const Outcome outcome = binding.answer(reader);
    if (outcome == Outcome::answered)
        return true;
    console.output.take_back(mark);
    // The answers before this problem go out before its message, so that the two keep their
    // order where both streams go to one place. If they cannot, the run ends with that failure.
    if (console.input.failed() || !console.output.flush())
        return false;
    Message& message = console.messages.begin(line);
    if (outcome == Outcome::out_of_range)
        message.append("result out of range");
    else
        reader.explain(message);
    console.messages.send();
    return false;
}

} // namespace

BatchLines answer_batch_lines(const Binding& binding, Console& console, std::uint64_t line, bool until_bulk)
{
    bool all_answered = true;
    for (;; ++line) {
        // The lines wholly in the buffer go the fast way, as many in a row as it takes; the first
        // it does not take, and any line across blocks, go the usual way.
        line += console.input.take_whole_lines(binding.answer_whole_lines);
        if (console.output.failed())
            break;
        if (until_bulk && console.input.came_in_bulk())
            return {line, all_answered, true};
        const int next = console.input.skip_space(true);
        if (next == Input::end)
            break;
        if (next != '\n') {
            // Whatever the line holds after its numbers, or after a bad one, is not read.
            all_answered = answer_one(binding, console, true, line) && all_answered;
            if (console.input.failed() || console.output.failed())
                break;
        }
        console.input.skip_line();
    }
    return {line, all_answered, false};
}

bool answer_problems(const Binding& binding, Console& console, bool batch)
{
    if (!batch)
        return answer_one(binding, console, false, 0);
    return answer_batch_lines(binding, console, 1, false).all_answered;
}

int end_of_run(Console& console, bool all_answered)
{
    // A failed write ends the run at once, before anything more is read: a read that failed
    // after it is never made.
    if (!console.output.failed() && console.input.failed()) {
        report_failure(console.messages, "cannot read standard input", console.input.error());
        return 1;
    }
    const int status = finish(console.output, console.messages);
    return status != 0 ? status : all_answered ? 0 : 1;
}

int finish(Output& output, Messages& messages)
{
    if (output.close())
        return 0;
    report_failure(messages, "cannot write standard output", output.error());
    return 1;
}

} // namespace cli::detail
