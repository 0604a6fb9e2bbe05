#include "cli/check/scheduler.h"

#include "cli/text/quote.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace cli::detail {

namespace {

// The first line of a file, up to 256 bytes, or nothing where it cannot be read.
std::optional<std::string> first_line_of(const std::string& path)
{
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    char text[256];
    const ssize_t count = read(fd, text, sizeof text);
    close(fd);
    if (count < 0)
        return std::nullopt;
    const std::string_view read_in(text, static_cast<std::size_t>(count));
    return std::string(read_in.substr(0, read_in.find('\n')));
}

} // namespace

char* interpreter_for(std::string_view name)
{
    static char python[] = "python3";
    static char node[] = "node";
    static char shell[] = "sh";
    if (name.ends_with(".py"))
        return python;
    if (name.ends_with(".js"))
        return node;
    if (name.ends_with(".sh"))
        return shell;
    return nullptr;
}

std::string why_it_cannot_run(std::string_view command, int error)
{
    const bool has_folder = command.find('/') != std::string_view::npos;
    const std::string path = has_folder ? std::string(command) : "./" + std::string(command);
    const std::optional<std::string> first_line = first_line_of(path);
    // Found in the folder it is run in, not on PATH. The command lines suggested are quoted as a
    // shell reads them back, as the report's are: a plain name stays as it is, and no byte of any
    // other can act on the terminal.
    if (error == ENOENT && !has_folder && first_line)
        return "; did you mean " + quoted(path, Quoting::shell, Message::most_shown) + "?";
    if (!has_folder || !first_line)
        return "";
    const std::string_view line = *first_line;
    // A script the system takes for no program at all: it says nothing of its interpreter.
    if (error == ENOEXEC && !line.starts_with("#!")) {
        const char* const interpreter = interpreter_for(command);
        return "; it has no #! line: run it with its interpreter, as in --check " +
            std::string(interpreter != nullptr ? interpreter : "its interpreter") + " " +
            quoted(command, Quoting::shell, Message::most_shown);
    }
    // Its interpreter is not there, or the line naming it ends in a carriage return: saved with
    // the line ends of Windows, the name of the interpreter takes the \r too.
    if (error == ENOENT && line.starts_with("#!") && line.ends_with('\r'))
        return "; its #! line ends with a carriage return: it was saved with Windows line ends";
    if (error == ENOENT && line.starts_with("#!"))
        return "; the interpreter its #! line names is not there: " + quoted(line.substr(2), Quoting::message, 100);
    return "";
}

Scheduler::Ended Scheduler::run(std::uint64_t count, const std::function<Task(std::uint64_t index)>& task_of,
    const std::function<void(std::uint64_t index, Task&& task, const Finished& run)>& finished,
    const std::function<bool()>& enough)
{
    struct Made {
        std::uint64_t index;
        Task task;
        bool alone = false; // started where no other run could be going
    };
    std::vector<Made> running;
    std::vector<Made> again; // whose start found no descriptor or process free
    std::uint64_t next = 0;
    const auto more = [&] { return (next < count || !again.empty()) && !(enough && enough()); };
    while (more() || !running.empty()) {
        while (more() && runs_.running() < jobs_) {
            Made made;
            if (!again.empty()) {
                made = std::move(again.back());
                again.pop_back();
            } else {
                made = {next, task_of(next)};
                ++next;
            }
            made.alone = jobs_ == 1;
            if (const int error = start_errors_[made.task.command]; error != 0) {
                finished(
                    made.index, std::move(made.task), {made.index, Finished::End::not_started, error, {}, {}, false});
                continue;
            }
            runs_.start(made.index, made.task.command, made.task.line + "\n");
            running.push_back(std::move(made));
        }
        // Where the tasks left were all of solutions left out, there is no run to wait for.
        if (running.empty())
            continue;
        const std::optional<Finished> run = runs_.wait();
        if (!run)
            return Ended::stopped;
        const auto ended = std::ranges::find(running, run->tag, &Made::index);
        Made made = std::move(*ended);
        running.erase(ended);
        if (run->end != Finished::End::not_started) {
            finished(made.index, std::move(made.task), *run);
            continue;
        }
        // Out of descriptors or processes with other runs going or starting: fewer at once, from
        // now on, and this task again when they have ended. Several starts at once may all fail
        // so: only one that had the system to itself says that not even one run can go.
        if (Runs::for_lack_of_resources(run->status) && !made.alone) {
            jobs_ = std::max(static_cast<unsigned>(runs_.running()), 1U);
            again.push_back(std::move(made));
            continue;
        }
        const std::size_t failed = made.task.command;
        if (grading_) {
            // Every problem of a solution that cannot be started fails, and the summary says why.
            start_errors_[failed] = run->status;
            finished(made.index, std::move(made.task), *run);
            continue;
        }
        messages_.begin().append(cannot_run_text(failed, run->status));
        messages_.send();
        return Ended::start_failed;
    }
    return Ended::all_ran;
}

std::string Scheduler::cannot_run(std::size_t command) const
{
    const int error = start_errors_[command];
    return error == 0 ? std::string() : cannot_run_text(command, error);
}

std::string Scheduler::cannot_run_text(std::size_t command, int error) const
{
    const std::string_view name = commands_[command].front();
    return "cannot run " + quoted(name, Quoting::message, Message::most_shown) + ": " + std::strerror(error) +
        why_it_cannot_run(name, error);
}

} // namespace cli::detail
