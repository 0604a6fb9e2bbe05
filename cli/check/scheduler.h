#pragma once

// The runs of the commands on a sequence of problems, at most `jobs` at once: a run starts as soon
// as another ends, until every problem has had its run. The one loop of --check, for its problems
// and for the simpler ones that shrinking tries, for one command or, with --grade, several.

#include "cli/check/spawn.h"
#include "cli/io/message.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace cli::detail {

// What can be said of why a command cannot run, after its error: "; did you mean ./NAME?" for a
// name found in the folder it is run in but not on PATH; what is wrong with a script's #! line;
// or nothing.
std::string why_it_cannot_run(std::string_view command, int error);

// The interpreter that runs a script by the end of its name: python3 for .py, node for .js, sh
// for .sh, as a word of a command line; null for any other name.
char* interpreter_for(std::string_view name);

class Scheduler {
public:
    // `commands` are the command lines that Runs runs, in its order. `grading`: they are
    // solutions being graded, where one that cannot be started is a finding, not the end.
    Scheduler(
        Runs& runs, unsigned jobs, std::span<const std::span<char* const>> commands, bool grading, Messages& messages)
        : runs_(runs), jobs_(jobs), commands_(commands), grading_(grading), messages_(messages),
          start_errors_(commands.size())
    { }

    enum class Ended : unsigned char {
        all_ran,
        start_failed, // a command could not be started, which a message has said
        stopped,      // the checker was told to stop (stop_signal())
    };

    // A run to make: of which command, on which problem's line.
    struct Task {
        std::size_t command;
        std::string line;
    };

    // Makes the runs of tasks 0 to count - 1, each from `task_of`, and hands each run to
    // `finished` as it ends, with its task's index and the task. Where a run cannot start for want
    // of descriptors or processes, it runs fewer at once from then on; only a run that cannot
    // start with none going has the check end, the message saying why; but in a grading, a
    // command that cannot be started is left out, and each of its tasks handed back as
    // not_started (see cannot_run). Once `enough`, where given, says so after a run has ended,
    // no more are started, and it returns when those going have ended.
    Ended run(std::uint64_t count, const std::function<Task(std::uint64_t index)>& task_of,
        const std::function<void(std::uint64_t index, Task&& task, const Finished& run)>& finished,
        const std::function<bool()>& enough = nullptr);

    int stop_signal() const { return runs_.stop_signal(); }

    // Why a command being graded could not be started ("No such file or directory; did you mean
    // ./NAME?"), or nothing where it could.
    std::string cannot_run(std::size_t command) const;

private:
    // "cannot run "NAME": why", for a command that could not be started for `error`.
    std::string cannot_run_text(std::size_t command, int error) const;

    Runs& runs_;
    unsigned jobs_;
    std::span<const std::span<char* const>> commands_;
    bool grading_;
    Messages& messages_;
    std::vector<int> start_errors_; // of each command, where it could not be started; else 0
};

} // namespace cli::detail
