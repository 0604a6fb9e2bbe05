#include "cli/check/check.h"

#include "cli/check/formats.h"
#include "cli/check/hints.h"
#include "cli/check/problems.h"
#include "cli/check/report.h"
#include "cli/check/scheduler.h"
#include "cli/check/shrink.h"
#include "cli/check/spawn.h"
#include "cli/check/verdict.h"
#include "cli/run/answer.h"
#include "cli/run/processors.h"
#include "cli/text/quote.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace cli::detail {

namespace {

// How many of the failures the report shows, and of their kinds, each with its simplest problem.
constexpr std::size_t shown_failures = 5;
constexpr std::size_t shown_kinds = 3;

// Runs at once: as asked, or as many as there are processors to run them.
unsigned jobs_of(const Arguments& arguments)
{
    return arguments.jobs != 0 ? arguments.jobs : processors_allowed();
}

// Threads that start runs: a start keeps its thread until the new process has become the
// command, which is most of what a check of a fast candidate waits for.
constexpr unsigned most_starters = 4;

// What each run may use: the processor time asked for, three times that of waiting, the address
// space asked for, and files of 64 MiB.
Limits limits_of(const Arguments& arguments)
{
    constexpr std::uint64_t mebibyte = std::uint64_t{1} << 20;
    return {arguments.timeout, 3 * arguments.timeout, arguments.memory * mebibyte, 64 * mebibyte};
}

// How far the check has come, on a line of standard error that each count replaces, where
// standard error is a terminal; elsewhere nothing.
class Progress {
public:
    // `mode`: "check" or "grade".
    Progress(std::string_view program, const char* mode, std::uint64_t total)
        : program_(program), mode_(mode), total_(total), shown_(isatty(STDERR_FILENO) == 1)
    { }

    // One more run of a problem has been judged.
    void done()
    {
        const std::uint64_t count = ++done_;
        const auto now = std::chrono::steady_clock::now();
        if (!shown_ || now - last_ < std::chrono::milliseconds(100))
            return;
        last_ = now;
        char text[128];
        const int size = std::snprintf(text, sizeof text, "\r%.*s --%s: %llu of %llu",
            static_cast<int>(program_.size()), program_.data(), mode_, static_cast<unsigned long long>(count),
            static_cast<unsigned long long>(total_));
        [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, text, static_cast<std::size_t>(size));
    }

    // What the check does now, instead of the count: "shrinking the failure of problem 3".
    void doing(std::string_view what)
    {
        if (!shown_)
            return;
        char text[160];
        const int size = std::snprintf(text, sizeof text, "\r\033[K%.*s --%s: %.*s", static_cast<int>(program_.size()),
            program_.data(), mode_, static_cast<int>(what.size()), what.data());
        [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, text, static_cast<std::size_t>(size));
    }

    void clear() const
    {
        if (shown_) [[maybe_unused]]
            const ssize_t written = write(STDERR_FILENO, "\r\033[K", 4);
    }

private:
    std::string_view program_;
    const char* mode_;
    std::uint64_t total_;
    std::uint64_t done_ = 0;
    bool shown_;
    std::chrono::steady_clock::time_point last_;
};

// A solution under check, and what its runs showed.
struct Solution {
    Solution(const Binding& binding, const Judge& judge, std::span<char* const> command) : hints(binding, judge)
    {
        findings.command = command;
    }

    Hints hints;
    Findings findings;
    // Problems it answered, exiting 0 or not, where an error is expected: what the likely
    // mistake names where there are any.
    std::uint64_t answered_errors = 0;
};

// The check of one of the commands that `runs` runs, and what its runs showed.
class Checker {
public:
    // On the problems of `seed`, the same for every command of a grading. `of_solution` follows
    // the problem's number on the progress line while shrinking: " of solution 2" in a grading of
    // several, else nothing.
    Checker(const Binding& binding, const Judge& judge, const Arguments& arguments, std::uint64_t seed, Runs& runs,
        std::span<const std::span<char* const>> commands, std::size_t command, Progress& progress,
        std::string of_solution, Messages& messages)
        : binding_(binding), judge_(judge), runs_(runs),
          scheduler_(runs, jobs_of(arguments), commands, arguments.mode == Mode::grade, messages), command_(command),
          seed_(seed), count_(arguments.count), choice_{arguments.small, arguments.strict}, progress_(progress),
          of_solution_(std::move(of_solution)), messages_(messages), solution_(binding, judge, commands[command])
    {
        Findings& findings = solution_.findings;
        findings.program = binding.program.name;
        findings.count = count_;
        findings.seed = seed_;
        findings.timeout = arguments.timeout;
        findings.small = arguments.small;
        findings.strict = arguments.strict;
    }

    // Runs the command on every problem, and where it fails, on simpler problems. Ended::all_ran,
    // or how the check ended early.
    Scheduler::Ended run();
    // Ends the runs; the exit status of a check that could not run to its end.
    int ended_early(Scheduler::Ended ended);
    // What the command's runs showed, once run() has run them all.
    const Findings& findings() const { return solution_.findings; }

private:
    // Judges a run of the command on a problem.
    void judge(std::uint64_t index, std::string line, const Finished& run);

    const Binding& binding_;
    const Judge& judge_;
    Runs& runs_;
    Scheduler scheduler_;
    std::size_t command_;
    std::uint64_t seed_;
    std::uint64_t count_;
    Choice choice_;
    Progress& progress_;
    std::string of_solution_;
    Messages& messages_;
    Solution solution_;
    std::string expected_;
};

Scheduler::Ended Checker::run()
{
    Scheduler::Ended ended = scheduler_.run(
        count_,
        [&](std::uint64_t index) {
            return Scheduler::Task{command_, problem_at(binding_, judge_, seed_, index, choice_)};
        },
        [&](std::uint64_t index, Scheduler::Task&& task, const Finished& run) {
            judge(index, std::move(task.line), run);
            progress_.done();
        });
    Findings& findings = solution_.findings;
    findings.cannot_run = scheduler_.cannot_run(command_);
    for (std::size_t k = 0; k < findings.first_of_kinds.size() && ended == Scheduler::Ended::all_ran; ++k) {
        progress_.doing(
            "shrinking the failure of problem " + std::to_string(findings.first_of_kinds[k].index + 1) + of_solution_);
        Shrunk shrunk = shrink(findings.first_of_kinds[k], binding_, judge_, choice_, scheduler_, command_, seed_);
        ended = shrunk.ended;
        findings.simplest.push_back(std::move(shrunk.simplest));
    }
    if (ended != Scheduler::Ended::all_ran)
        return ended;
    findings.likely_mistakes = solution_.hints.sentences();
    if (solution_.answered_errors > 0)
        findings.likely_mistakes.emplace_back(
            "it printed an answer where this program has none, a result out of range: there a solution must "
            "fail, with a nonzero exit status and nothing on standard output.");
    return ended;
}

void Checker::judge(std::uint64_t index, std::string line, const Finished& run)
{
    Findings& findings = solution_.findings;
    // Only --strict gives problems this program answers with an error.
    const bool error_expected = answer_of(binding_, line, expected_) == Outcome::out_of_range;
    findings.errors_expected += error_expected ? 1 : 0;
    if (run.end == Finished::End::not_started) {
        // A solution of several that cannot be started: every problem fails, and the summary says why.
        ++findings.failed;
        return;
    }
    // Where an error is expected there is no answer to set the mistakes' beside.
    if (run.end == Finished::End::exited && run.status == 0 && !error_expected)
        solution_.hints.saw(index, line, expected_, run.out, run.err);
    const Verdict verdict = judged(run, expected_, error_expected);
    const bool passed = verdict == Verdict::passed;
    solution_.hints.judged(line, passed);
    if (passed)
        return;
    ++findings.failed;
    if (verdict == Verdict::not_an_error && !run.out.empty())
        ++solution_.answered_errors;
    Failure failure = failure_of(index, std::move(line), run, expected_, error_expected);
    // The earliest failure of each kind, and of the first kinds only: the order of problems
    // decides, never the order in which runs end.
    std::vector<Failure>& kinds = findings.first_of_kinds;
    const auto same_kind = std::ranges::find(kinds, failure.kind, &Failure::kind);
    if (same_kind == kinds.end() || index < same_kind->index) {
        if (same_kind != kinds.end())
            kinds.erase(same_kind);
        kinds.insert(std::ranges::upper_bound(kinds, index, {}, &Failure::index), failure);
        // A kind whose first problem comes after those of three others cannot be among the first
        // three any more.
        if (kinds.size() > shown_kinds)
            kinds.pop_back();
    }
    // The earliest failures are kept, in the order of their problems.
    std::vector<Failure>& earliest = findings.first_failures;
    if (earliest.size() == shown_failures && index > earliest.back().index)
        return;
    earliest.insert(std::ranges::upper_bound(earliest, index, {}, &Failure::index), std::move(failure));
    if (earliest.size() > shown_failures)
        earliest.pop_back();
}

int Checker::ended_early(Scheduler::Ended ended)
{
    runs_.end_all();
    if (ended == Scheduler::Ended::start_failed)
        return 2;
    const int signal = scheduler_.stop_signal();
    messages_.report("interrupted; every run of the command has been stopped");
    // Ended by the same signal, as a shell expects of a program it interrupted.
    static_cast<void>(std::signal(signal, SIG_DFL));
    static_cast<void>(std::raise(signal));
    return 128 + signal;
}

// What was found, in the format asked for.
void write_findings(std::span<const Findings> found, std::string_view mode, const Arguments& arguments, Output& out)
{
    switch (arguments.format) {
    case Format::json:
        write_json(found, mode, out);
        return;
    case Format::junit:
        write_junit(found, mode, out);
        return;
    case Format::text:
        if (mode == "check")
            write_report(found.front(), out, arguments.quiet);
        else
            write_summary(found, out);
        return;
    }
}

// A file a solution's report may be written to in `folder`: its name, and a number after it
// where two solutions have the same name.
std::string report_path(std::string_view folder, std::string_view solution, std::vector<std::string>& taken)
{
    std::string name(solution.substr(solution.find_last_of('/') + 1));
    if (name.empty() || name == "." || name == "..")
        name = "solution";
    std::string path = std::string(folder) + "/" + name + ".txt";
    for (int n = 2; std::ranges::find(taken, path) != taken.end(); ++n)
        path = std::string(folder) + "/" + name + "-" + std::to_string(n) + ".txt";
    taken.push_back(path);
    return path;
}

// Makes the folder for the reports where it is not there; false after a message where it cannot
// be made or is no folder that may be written to.
bool make_reports_folder(std::string_view folder, Messages& messages)
{
    const std::string where(folder);
    struct stat status { };
    if (mkdir(where.c_str(), 0777) != 0 && errno != EEXIST) {
        report_failure(messages, "cannot make " + quoted(where), errno);
        return false;
    }
    if (stat(where.c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) {
        report_failure(messages, "cannot write reports into " + quoted(where), ENOTDIR);
        return false;
    }
    if (access(where.c_str(), W_OK | X_OK) != 0) {
        report_failure(messages, "cannot write reports into " + quoted(where), errno);
        return false;
    }
    return true;
}

// Writes each solution's report into a file of its own in `folder`; false where one or more could
// not be written, each said in a message.
bool write_reports(std::span<const Findings> found, std::string_view folder, Messages& messages)
{
    bool all_written = true;
    std::vector<std::string> taken;
    for (const Findings& solution : found) {
        const std::string path = report_path(folder, solution.name, taken);
        const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd < 0) {
            report_failure(messages, "cannot write " + quoted(path), errno);
            all_written = false;
            continue;
        }
        char buffer[Output::capacity];
        Output out(buffer);
        out.send_to(fd);
        write_report(solution, out);
        const bool written = out.flush();
        const int error = out.error();
        if (close(fd) != 0 || !written) {
            report_failure(messages, "cannot write " + quoted(path), written ? errno : error);
            all_written = false;
        }
    }
    return all_written;
}

// Whether a file is a program of its own, which may be run.
bool is_program(const char* path)
{
    struct stat status { };
    return stat(path, &status) == 0 && S_ISREG(status.st_mode) && access(path, X_OK) == 0;
}

} // namespace

int check(const Binding& binding, const Judge& judge, const Arguments& arguments, Messages& messages)
{
    // students/* after --check makes the first solution the command, and the others its
    // arguments: a check of one that looks like a check of all. A command that takes a program
    // to run (env, a sandbox) is elsewhere than the programs it takes.
    const std::span<char* const> command = arguments.command;
    const auto folder_of = [](std::string_view path) { return path.substr(0, path.find_last_of('/') + 1); };
    const auto beside_command = [&](const char* path) {
        return is_program(path) && folder_of(path) == folder_of(command.front());
    };
    if (command.size() > 1 && !folder_of(command.front()).empty() && is_program(command.front()) &&
        std::ranges::any_of(command.subspan(1), beside_command))
        messages.report("note: the programs after " + quoted(command.front()) + " go to it as its arguments, and " +
            "only it is checked; --grade checks each of several solutions");
    const std::span<char* const> commands[] = {command};
    Runs runs(commands, limits_of(arguments), std::min(jobs_of(arguments), most_starters));
    Progress progress(binding.program.name, "check", arguments.count);
    Checker checker(
        binding, judge, arguments, arguments.seed.value_or(random_seed()), runs, commands, 0, progress, "", messages);
    const Scheduler::Ended ended = checker.run();
    progress.clear();
    if (ended != Scheduler::Ended::all_ran)
        return checker.ended_early(ended);
    // Nothing of the runs is left, and the signals are the report's again: written to a reader
    // that has gone, it ends by SIGPIPE as any program's output does.
    runs.end_all();
    Findings found = checker.findings();
    found.name = command_text(command);
    Output& out = check_output();
    write_findings({&found, 1}, "check", arguments, out);
    if (finish(out, messages) != 0)
        return 1;
    return found.failed == 0 ? 0 : 1;
}

int grade(const Binding& binding, const Judge& judge, const Arguments& arguments, Messages& messages)
{
    // A folder for the reports that cannot be had is a bad argument, said before any run rather
    // than after them all.
    if (!arguments.reports.empty() && !make_reports_folder(arguments.reports, messages))
        return 2;
    // A SOLUTION is a file: named without a folder, it is in this one, not on PATH, and with ./
    // before it, a name such as -c.py is no option to its interpreter.
    std::vector<std::string> paths;
    for (const char* const solution : arguments.command)
        paths.push_back(std::strchr(solution, '/') == nullptr ? std::string("./") + solution : solution);
    // Each solution as it is, where it may be run; else by the interpreter its name suggests.
    std::vector<std::vector<char*>> lines;
    for (std::string& path : paths) {
        char* const interpreter = interpreter_for(path);
        if (interpreter != nullptr && access(path.c_str(), X_OK) != 0)
            lines.push_back({interpreter, path.data()});
        else
            lines.push_back({path.data()});
    }
    // One solution after another, and the next only once nothing the last one started is left:
    // what one does (kill(-1), processes that use up its user's) cannot reach the runs of another.
    const std::vector<std::span<char* const>> commands(lines.begin(), lines.end());
    Runs runs(commands, limits_of(arguments), std::min(jobs_of(arguments), most_starters));
    Progress progress(binding.program.name, "grade", arguments.count * commands.size());
    const std::uint64_t seed = arguments.seed.value_or(random_seed());
    std::vector<Findings> found;
    for (std::size_t i = 0; i < commands.size(); ++i) {
        if (i > 0)
            runs.clear();
        Checker checker(binding, judge, arguments, seed, runs, commands, i, progress,
            commands.size() > 1 ? " of solution " + std::to_string(i + 1) : "", messages);
        const Scheduler::Ended ended = checker.run();
        if (ended != Scheduler::Ended::all_ran) {
            progress.clear();
            return checker.ended_early(ended);
        }
        found.push_back(checker.findings());
        found.back().name = arguments.command[i];
    }
    progress.clear();
    runs.end_all();
    const bool reported = arguments.reports.empty() || write_reports(found, arguments.reports, messages);
    Output& out = check_output();
    write_findings(found, "grade", arguments, out);
    if (finish(out, messages) != 0)
        return 1;
    if (std::ranges::all_of(found, [](const Findings& solution) { return !solution.cannot_run.empty(); }))
        return 2;
    if (!reported)
        return 1;
    return std::ranges::all_of(found, [](const Findings& solution) { return solution.failed == 0; }) ? 0 : 1;
}

} // namespace cli::detail
