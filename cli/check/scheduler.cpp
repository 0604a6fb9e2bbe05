#include "cli/check/scheduler.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

namespace cli::detail {

Scheduler::Ended Scheduler::run_problems(std::uint64_t count,
    const std::function<std::string(std::uint64_t index)>& line_of,
    const std::function<void(std::uint64_t index, std::string&& line, const Finished& run)>& finished)
{
    using Problem = std::pair<std::uint64_t, std::string>; // an index and its line
    std::vector<Problem> running;
    std::vector<Problem> again; // whose start found no descriptor or process free
    std::uint64_t next = 0;
    while (next < count || !again.empty() || !running.empty()) {
        while ((next < count || !again.empty()) && runs_.running() < jobs_) {
            Problem problem;
            if (!again.empty()) {
                problem = std::move(again.back());
                again.pop_back();
            } else {
                problem = {next, line_of(next)};
                ++next;
            }
            runs_.start(problem.first, problem.second + "\n");
            running.push_back(std::move(problem));
        }
        const std::optional<Finished> run = runs_.wait();
        if (!run)
            return Ended::stopped;
        const auto ended = std::ranges::find(running, run->tag, &Problem::first);
        Problem problem = std::move(*ended);
        running.erase(ended);
        if (run->end != Finished::End::not_started) {
            finished(problem.first, std::move(problem.second), *run);
            continue;
        }
        // Out of descriptors or processes while runs are going: fewer at once, from now on, and
        // this problem again when one of them has ended.
        if (Runs::for_lack_of_resources(run->status) && runs_.running() > 0) {
            jobs_ = static_cast<unsigned>(runs_.running());
            again.push_back(std::move(problem));
            continue;
        }
        Message& message = messages_.begin().append("cannot run ").append_quoted(command_.front(), Message::most_shown);
        message.append(": ").append(std::strerror(run->status));
        messages_.send();
        return Ended::start_failed;
    }
    return Ended::all_ran;
}

} // namespace cli::detail
