#pragma once

// The runs of the command on a sequence of problems, at most `jobs` at once: a run starts as soon
// as another ends, until every problem has had its run. The one loop of --check, for its problems
// and for the simpler ones that shrinking tries.

#include "cli/check/spawn.h"
#include "cli/io/message.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>

namespace cli::detail {

class Scheduler {
public:
    Scheduler(Runs& runs, unsigned jobs, std::span<char* const> command, Messages& messages)
        : runs_(runs), jobs_(jobs), command_(command), messages_(messages)
    { }

    enum class Ended : unsigned char {
        all_ran,
        start_failed, // the command could not be started, which a message has said
        stopped,      // the checker was told to stop (stop_signal())
    };

    // Runs the command on problems 0 to count - 1, the line of each from `line_of`, and hands each
    // run to `finished` as it ends, with its problem's index and line. Where a run cannot start
    // for want of descriptors or processes, it runs fewer at once from then on; only a run that
    // cannot start with none going has the check end, the message saying why.
    Ended run_problems(std::uint64_t count, const std::function<std::string(std::uint64_t index)>& line_of,
        const std::function<void(std::uint64_t index, std::string&& line, const Finished& run)>& finished);

    int stop_signal() const { return runs_.stop_signal(); }

private:
    Runs& runs_;
    unsigned jobs_;
    std::span<char* const> command_;
    Messages& messages_;
};

} // namespace cli::detail
