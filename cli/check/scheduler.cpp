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
    std::vector<std::pair<std::uint64_t, std::string>> running; // each run's index and line
    std::uint64_t next = 0;
    while (next < count || !running.empty()) {
        while (next < count && runs_.running() < jobs_) {
            std::string line = line_of(next);
            const int error = runs_.start(next, line + "\n");
            // Out of descriptors or processes while runs are going: fewer at once, from now on,
            // and this problem again when one of them has ended.
            if (error != 0 && Runs::for_lack_of_resources(error) && runs_.running() > 0) {
                jobs_ = static_cast<unsigned>(runs_.running());
                break;
            }
            if (error != 0) {
                Message& message =
                    messages_.begin().append("cannot run ").append_quoted(command_.front(), Message::most_shown);
                message.append(": ").append(std::strerror(error));
                messages_.send();
                return Ended::start_failed;
            }
            running.emplace_back(next, std::move(line));
            ++next;
        }
        const std::optional<Finished> run = runs_.wait();
        if (!run)
            return Ended::stopped;
        const auto ended = std::ranges::find(running, run->tag, &std::pair<std::uint64_t, std::string>::first);
        std::string line = std::move(ended->second);
        running.erase(ended);
        finished(run->tag, std::move(line), *run);
    }
    return Ended::all_ran;
}

} // namespace cli::detail
