#include "cli/check/scheduler.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

namespace cli::detail {

Scheduler::Ended Scheduler::run(std::uint64_t count, const std::function<Task(std::uint64_t index)>& task_of,
    const std::function<void(std::uint64_t index, Task&& task, const Finished& run)>& finished)
{
    using Made = std::pair<std::uint64_t, Task>; // a task's index, and the task
    std::vector<Made> running;
    std::vector<Made> again; // whose start found no descriptor or process free
    std::uint64_t next = 0;
    while (next < count || !again.empty() || !running.empty()) {
        while ((next < count || !again.empty()) && runs_.running() < jobs_) {
            Made made;
            if (!again.empty()) {
                made = std::move(again.back());
                again.pop_back();
            } else {
                made = {next, task_of(next)};
                ++next;
            }
            runs_.start(made.first, made.second.command, made.second.line + "\n");
            running.push_back(std::move(made));
        }
        const std::optional<Finished> run = runs_.wait();
        if (!run)
            return Ended::stopped;
        const auto ended = std::ranges::find(running, run->tag, &Made::first);
        Made made = std::move(*ended);
        running.erase(ended);
        if (run->end != Finished::End::not_started) {
            finished(made.first, std::move(made.second), *run);
            continue;
        }
        // Out of descriptors or processes while runs are going: fewer at once, from now on, and
        // this task again when one of them has ended.
        if (Runs::for_lack_of_resources(run->status) && runs_.running() > 0) {
            jobs_ = static_cast<unsigned>(runs_.running());
            again.push_back(std::move(made));
            continue;
        }
        Message& message = messages_.begin()
                               .append("cannot run ")
                               .append_quoted(commands_[made.second.command].front(), Message::most_shown);
        message.append(": ").append(std::strerror(run->status));
        messages_.send();
        return Ended::start_failed;
    }
    return Ended::all_ran;
}

} // namespace cli::detail
