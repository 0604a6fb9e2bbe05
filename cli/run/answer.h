#pragma once

// A run of a program on one thread: the loop over its problems, each read, answered and, where it
// has no answer, given its message; and the end of the run, its exit status. Every entry that
// runs a program goes through here, and batch mode's workers answer their blocks with it.

#include "cli/io/input.h"
#include "cli/io/message.h"
#include "cli/io/output.h"
#include "cli/run/binding.h"

#include <cstdint>

namespace cli::detail {

// Where a run reads, prints and says what went wrong.
struct Console {
    Input& input;
    Output& output;
    Messages& messages;
};

// Answers the one problem in the input or, in batch mode, one on every line that is not blank,
// on this thread. Whether every problem had an answer.
bool answer_problems(const Binding& binding, Console& console, bool batch);

// The exit status of a run whose problems have been answered, `all_answered` or not: 0 all
// answered, 1 a problem had no answer or a read or write failed, with a message for the failure.
// The output is written out and closed.
int end_of_run(Console& console, bool all_answered);

// Batch mode's loop over lines, from the line numbered `line` on: until the input ends, or a read
// or write fails, or, `until_bulk`, the input comes in bulk, at the start of a line.
struct BatchLines {
    std::uint64_t next_line; // the number of the line it stopped at
    bool all_answered;
    bool came_in_bulk; // it stopped for that
};
BatchLines answer_batch_lines(const Binding& binding, Console& console, std::uint64_t line, bool until_bulk);

// Writes out what is buffered and closes the output; 0, or 1 with a message if a write failed.
int finish(Output& output, Messages& messages);

// Says that `what` failed, and why, where `error` (an errno) is not 0: "cannot write x: No space
// left on device".
void report_failure(Messages& messages, std::string_view what, int error);

} // namespace cli::detail
