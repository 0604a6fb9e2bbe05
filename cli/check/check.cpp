#include "cli/check/check.h"

#include "cli/check/hints.h"
#include "cli/check/problems.h"
#include "cli/check/report.h"
#include "cli/check/scheduler.h"
#include "cli/check/shrink.h"
#include "cli/check/spawn.h"
#include "cli/check/verdict.h"
#include "cli/run/processors.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <string_view>
#include <vector>

#include <unistd.h>

namespace cli::detail {

namespace {

// How many of the failures the report shows.
constexpr std::size_t shown_failures = 5;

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
    Progress(std::string_view program, std::uint64_t total)
        : program_(program), total_(total), shown_(isatty(STDERR_FILENO) == 1)
    { }

    void done(std::uint64_t count)
    {
        const auto now = std::chrono::steady_clock::now();
        if (!shown_ || now - last_ < std::chrono::milliseconds(100))
            return;
        last_ = now;
        char text[128];
        const int size =
            std::snprintf(text, sizeof text, "\r%.*s --check: %llu of %llu", static_cast<int>(program_.size()),
                program_.data(), static_cast<unsigned long long>(count), static_cast<unsigned long long>(total_));
        [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, text, static_cast<std::size_t>(size));
    }

    void clear() const
    {
        if (shown_) [[maybe_unused]]
            const ssize_t written = write(STDERR_FILENO, "\r\033[K", 4);
    }

private:
    std::string_view program_;
    std::uint64_t total_;
    bool shown_;
    std::chrono::steady_clock::time_point last_;
};

class Checker {
public:
    Checker(const Binding& binding, const Judge& judge, const Arguments& arguments, Messages& messages)
        : binding_(binding), judge_(judge), messages_(messages), runs_(arguments.command, limits_of(arguments)),
          scheduler_(runs_, arguments.jobs != 0 ? arguments.jobs : processors_allowed(), arguments.command, messages),
          hints_(judge)
    {
        findings_.program = binding.program.name;
        findings_.command = arguments.command;
        findings_.count = arguments.count;
        findings_.seed = arguments.seed.value_or(random_seed());
        findings_.timeout = arguments.timeout;
    }

    // The exit status.
    int check();

private:
    // Judges a run of the command on a problem.
    void judge(std::uint64_t index, std::string line, const Finished& run);
    // The exit status of a check that could not run to its end.
    int ended_early(Scheduler::Ended ended);

    const Binding& binding_;
    const Judge& judge_;
    Messages& messages_;
    Runs runs_;
    Scheduler scheduler_;
    Hints hints_;
    Findings findings_;
    std::string expected_;
};

int Checker::check()
{
    Progress progress(binding_.program.name, findings_.count);
    std::uint64_t done = 0;
    Scheduler::Ended ended = scheduler_.run_problems(
        findings_.count, [&](std::uint64_t index) { return problem_at(binding_, judge_, findings_.seed, index); },
        [&](std::uint64_t index, std::string&& line, const Finished& run) {
            judge(index, std::move(line), run);
            progress.done(++done);
        });
    if (ended == Scheduler::Ended::all_ran && !findings_.first_failures.empty()) {
        Shrunk shrunk = shrink(findings_.first_failures.front(), binding_, judge_, scheduler_, findings_.seed);
        ended = shrunk.ended;
        findings_.simplest = std::move(shrunk.simplest);
    }
    progress.clear();
    if (ended != Scheduler::Ended::all_ran)
        return ended_early(ended);
    // Nothing of the runs is left, and the signals are the report's again: written to a reader
    // that has gone, it ends by SIGPIPE as any program's output does.
    runs_.end_all();

    findings_.likely_mistakes = hints_.sentences();
    if (write_report(findings_, messages_) != 0)
        return 1;
    return findings_.failed == 0 ? 0 : 1;
}

void Checker::judge(std::uint64_t index, std::string line, const Finished& run)
{
    answer_of(binding_, line, expected_);
    if (run.end == Finished::End::exited && run.status == 0)
        hints_.saw(line, expected_, run.out);
    if (judged(run, expected_) == Verdict::passed)
        return;
    ++findings_.failed;
    // The earliest failures are kept, in the order of their problems.
    std::vector<Failure>& earliest = findings_.first_failures;
    if (earliest.size() == shown_failures && index > earliest.back().index)
        return;
    const auto at = std::ranges::upper_bound(earliest, index, {}, &Failure::index);
    earliest.insert(at, failure_of(index, std::move(line), run, expected_));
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

} // namespace

int check(const Binding& binding, const Judge& judge, const Arguments& arguments, Messages& messages)
{
    return Checker(binding, judge, arguments, messages).check();
}

} // namespace cli::detail
