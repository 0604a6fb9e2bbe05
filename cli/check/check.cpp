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

    void done(std::uint64_t count)
    {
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

class Checker {
public:
    // Checks each of `commands` on the same problems; --check has one.
    Checker(const Binding& binding, const Judge& judge, const Arguments& arguments,
        std::vector<std::span<char* const>> commands, Messages& messages)
        : binding_(binding), judge_(judge), messages_(messages), commands_(std::move(commands)),
          runs_(commands_, limits_of(arguments), std::min(jobs_of(arguments), most_starters)),
          scheduler_(runs_, jobs_of(arguments), commands_, messages), seed_(arguments.seed.value_or(random_seed())),
          count_(arguments.count), choice_{arguments.small, arguments.strict},
          mode_(arguments.mode == Mode::grade ? "grade" : "check")
    {
        solutions_.reserve(commands_.size());
        for (const std::span<char* const> command : commands_) {
            Findings& findings = solutions_.emplace_back(binding, judge, command).findings;
            findings.program = binding.program.name;
            findings.count = count_;
            findings.seed = seed_;
            findings.timeout = arguments.timeout;
            findings.small = arguments.small;
            findings.strict = arguments.strict;
        }
    }

    // Runs every solution on every problem, and the failing ones on simpler problems. Ended::all_ran,
    // or how the check ended early.
    Scheduler::Ended run();
    // Ends the runs; the exit status of a check that could not run to its end.
    int ended_early(Scheduler::Ended ended);
    // What each solution's runs showed, once run() has run them all, and the runs ended.
    std::span<const Solution> solutions() const { return solutions_; }

private:
    // Judges a run of a solution on a problem.
    void judge(Solution& solution, std::uint64_t index, std::string line, const Finished& run);

    const Binding& binding_;
    const Judge& judge_;
    Messages& messages_;
    std::vector<std::span<char* const>> commands_;
    Runs runs_;
    Scheduler scheduler_;
    std::uint64_t seed_;
    std::uint64_t count_;
    Choice choice_;
    const char* mode_; // "check" or "grade", as the progress line names it
    std::vector<Solution> solutions_;
    std::string expected_;
};

Scheduler::Ended Checker::run()
{
    // Every solution's run of a problem in turn, then the next problem: so all go at the same pace.
    const std::uint64_t solutions = solutions_.size();
    Progress progress(binding_.program.name, mode_, count_ * solutions);
    std::uint64_t done = 0;
    std::uint64_t made_of = UINT64_MAX; // the problem whose line `line` holds
    std::string line;
    Scheduler::Ended ended = scheduler_.run(
        count_ * solutions,
        [&](std::uint64_t index) {
            if (index / solutions != made_of) {
                made_of = index / solutions;
                line = problem_at(binding_, judge_, seed_, made_of, choice_);
            }
            return Scheduler::Task{static_cast<std::size_t>(index % solutions), line};
        },
        [&](std::uint64_t index, Scheduler::Task&& task, const Finished& run) {
            judge(solutions_[task.command], index / solutions, std::move(task.line), run);
            progress.done(++done);
        });
    for (std::size_t s = 0; s < solutions_.size(); ++s)
        solutions_[s].findings.cannot_run = scheduler_.cannot_run(s);
    for (std::size_t s = 0; s < solutions_.size() && ended == Scheduler::Ended::all_ran; ++s) {
        Findings& findings = solutions_[s].findings;
        for (std::size_t k = 0; k < findings.first_of_kinds.size() && ended == Scheduler::Ended::all_ran; ++k) {
            progress.doing("shrinking the failure of problem " + std::to_string(findings.first_of_kinds[k].index + 1) +
                (solutions_.size() > 1 ? " of solution " + std::to_string(s + 1) : std::string()));
            Shrunk shrunk = shrink(findings.first_of_kinds[k], binding_, judge_, choice_, scheduler_, s, seed_);
            ended = shrunk.ended;
            findings.simplest.push_back(std::move(shrunk.simplest));
        }
    }
    progress.clear();
    if (ended != Scheduler::Ended::all_ran)
        return ended;
    // Nothing of the runs is left, and the signals are the report's again: written to a reader
    // that has gone, it ends by SIGPIPE as any program's output does.
    runs_.end_all();
    for (Solution& solution : solutions_) {
        solution.findings.likely_mistakes = solution.hints.sentences();
        if (solution.answered_errors > 0)
            solution.findings.likely_mistakes.emplace_back(
                "it printed an answer where this program has none, a result out of range: there a solution must "
                "fail, with a nonzero exit status and nothing on standard output.");
    }
    return ended;
}

void Checker::judge(Solution& solution, std::uint64_t index, std::string line, const Finished& run)
{
    Findings& findings = solution.findings;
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
        solution.hints.saw(index, line, expected_, run.out, run.err);
    const Verdict verdict = judged(run, expected_, error_expected);
    const bool passed = verdict == Verdict::passed;
    solution.hints.judged(line, passed);
    if (passed)
        return;
    ++findings.failed;
    if (verdict == Verdict::not_an_error && !run.out.empty())
        ++solution.answered_errors;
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

std::vector<Findings> findings_of(const Checker& checker)
{
    std::vector<Findings> found;
    for (const Solution& solution : checker.solutions())
        found.push_back(solution.findings);
    return found;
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

// Writes each solution's report into a file of its own in `folder`, made if need be; false after
// a message if one could not be written.
bool write_reports(std::span<const Findings> found, std::string_view folder, Messages& messages)
{
    const std::string where(folder);
    if (mkdir(where.c_str(), 0777) != 0 && errno != EEXIST) {
        report_failure(messages, "cannot make " + quoted(where), errno);
        return false;
    }
    std::vector<std::string> taken;
    for (const Findings& solution : found) {
        const std::string path = report_path(folder, solution.name, taken);
        const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd < 0) {
            report_failure(messages, "cannot write " + quoted(path), errno);
            return false;
        }
        char buffer[Output::capacity];
        Output out(buffer);
        out.send_to(fd);
        write_report(solution, out);
        const bool written = out.flush();
        const int error = out.error();
        if (close(fd) != 0 || !written) {
            report_failure(messages, "cannot write " + quoted(path), written ? errno : error);
            return false;
        }
    }
    return true;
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
    Checker checker(binding, judge, arguments, {arguments.command}, messages);
    const Scheduler::Ended ended = checker.run();
    if (ended != Scheduler::Ended::all_ran)
        return checker.ended_early(ended);
    std::vector<Findings> found = findings_of(checker);
    found.front().name = command_text(arguments.command);
    Output& out = check_output();
    write_findings(found, "check", arguments, out);
    if (finish(out, messages) != 0)
        return 1;
    return found.front().failed == 0 ? 0 : 1;
}

int grade(const Binding& binding, const Judge& judge, const Arguments& arguments, Messages& messages)
{
    // Each solution as it is, where it may be run; else by the interpreter its name suggests.
    std::vector<std::vector<char*>> lines;
    for (char* const path : arguments.command) {
        char* const interpreter = interpreter_for(path);
        if (interpreter != nullptr && access(path, X_OK) != 0)
            lines.push_back({interpreter, path});
        else
            lines.push_back({path});
    }
    std::vector<std::span<char* const>> commands(lines.begin(), lines.end());
    Checker checker(binding, judge, arguments, commands, messages);
    const Scheduler::Ended ended = checker.run();
    if (ended == Scheduler::Ended::stopped)
        return checker.ended_early(ended);
    std::vector<Findings> found = findings_of(checker);
    for (std::size_t i = 0; i < found.size(); ++i)
        found[i].name = arguments.command[i];
    if (!arguments.reports.empty() && !write_reports(found, arguments.reports, messages))
        return 1;
    // Where no solution could be started, the runs are over already; the summary says why.
    const int status = ended == Scheduler::Ended::start_failed ? checker.ended_early(ended) : 0;
    Output& out = check_output();
    write_findings(found, "grade", arguments, out);
    if (finish(out, messages) != 0)
        return 1;
    if (status != 0)
        return status;
    return std::ranges::all_of(found, [](const Findings& solution) { return solution.failed == 0; }) ? 0 : 1;
}

} // namespace cli::detail
