#pragma once

// Batch mode on several threads. The input is answered the usual way until it comes in bulk (a
// read fills the whole buffer); from there it is answered in blocks cut at line ends, each by a
// worker into memory of its own: from a file, every worker reads the blocks it takes at their
// place in the file; from a pipe or any other stream, the main thread reads them and hands them
// out. Whichever worker finds the next block in the order of the lines answered writes it out,
// and those after it that are answered too, straight from their memory. So the output, the
// messages with their line numbers and the exit status are those of one thread, while memory
// stays bounded: a few dozen blocks at the most, whatever the input and however many threads.
//
// What one thread promises holds too. Before a read that may wait (a pipe with nothing in it),
// everything answered is written out. A write that fails ends the run: nothing after it is
// written, no message either. A line too long for a block is read the usual way, across blocks,
// and the threads take over again after it. Where there is not memory or a thread for as many
// workers as asked for, fewer do the work, and with none, the main thread alone.

#include "cli/run/answer.h"

namespace cli::detail {

// Answers the batch lines of the input on up to `jobs` workers, and at most 20 (0: as many as
// processors_allowed() says, and from a stream, which the main thread reads, one fewer but at
// least two), as answer_batch_lines answers them from line 1 on. Whether every line had an answer.
bool answer_on_threads(const Binding& binding, Console& console, unsigned jobs);

} // namespace cli::detail
