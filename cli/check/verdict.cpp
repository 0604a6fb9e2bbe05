#include "cli/check/verdict.h"

#include <charconv>
#include <cstring>

namespace cli::detail {

namespace {

std::string signal_name(int signal)
{
    const char* const name = sigabbrev_np(signal);
    return name != nullptr ? std::string("SIG").append(name) : std::string("signal ").append(std::to_string(signal));
}

} // namespace

Verdict judged(const Finished& run, std::string_view expected)
{
    switch (run.end) {
    case Finished::End::timed_out:
        return Verdict::timed_out;
    case Finished::End::too_much_output:
        return Verdict::too_much_output;
    case Finished::End::killed:
        return Verdict::killed;
    case Finished::End::exited:
    case Finished::End::not_started: // the scheduler's to handle: it never comes here
        break;
    }
    if (run.status != 0)
        return Verdict::exit_status;
    if (run.out.empty())
        return Verdict::no_output;
    return run.out == expected ? Verdict::passed : Verdict::wrong_answer;
}

Failure failure_of(std::uint64_t index, std::string line, const Finished& run, std::string expected)
{
    const std::size_t line_end = run.err.find('\n');
    return {index, std::move(line), judged(run, expected), run.status, std::move(expected), run.out,
        run.err.substr(0, line_end)};
}

std::string verdict_text(const Failure& failure, double timeout)
{
    switch (failure.verdict) {
    case Verdict::passed:
        break;
    case Verdict::timed_out: {
        char seconds[32];
        const char* const end = std::to_chars(seconds, seconds + sizeof seconds, timeout).ptr;
        return std::string("timed out after ").append(seconds, static_cast<std::size_t>(end - seconds)).append(" s");
    }
    case Verdict::too_much_output:
        return std::string("too much output (more than ")
            .append(std::to_string(Runs::output_limit / 1024))
            .append(" KiB)");
    case Verdict::killed:
        return std::string("killed by ").append(signal_name(failure.status));
    case Verdict::exit_status:
        return std::string("exit status ").append(std::to_string(failure.status));
    case Verdict::no_output:
        return "no output";
    case Verdict::wrong_answer:
        return "wrong answer";
    }
    return "passed";
}

} // namespace cli::detail
