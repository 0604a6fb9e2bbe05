#pragma once

// Runs of another program, several at a time, for --check. Each run is a fresh process in a
// process group of its own, found on PATH and started without a shell, with its input on a pipe
// that is then closed and with its standard output and standard error captured, each up to a
// limit. A run past its time, or past the limit, is killed with its whole group, as is every run
// still going when the Runs end or the checker is interrupted. No descriptor of the checker's
// reaches a run, and a run that does not read its input cannot end the checker by SIGPIPE.

#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <sys/types.h>

namespace cli::detail {

struct Finished {
    enum class End : unsigned char { exited, killed, timed_out, too_much_output };
    std::uint64_t tag; // as given to start
    End end;
    int status;      // the exit status, or the signal that killed it
    std::string out; // what it wrote on standard output, and on standard error
    std::string err;
};

class Runs {
public:
    // The most each run may write on each of standard output and standard error.
    static constexpr std::size_t output_limit = std::size_t{64} * 1024;

    Runs(std::span<char* const> command, std::chrono::nanoseconds timeout);
    ~Runs();
    Runs(const Runs&) = delete;
    Runs& operator=(const Runs&) = delete;

    // Starts a run with `input` on its standard input. Returns 0, or the errno of a start that
    // failed (ENOENT: no such command on PATH).
    int start(std::uint64_t tag, std::string_view input);
    std::size_t running() const { return runs_.size(); }

    // Waits for a run to end and returns it, or nothing when the checker was told to stop (by
    // SIGINT, SIGTERM or SIGHUP), after every run has been killed; stop_signal() says which.
    std::optional<Finished> wait();
    int stop_signal() const { return stop_signal_; }

private:
    struct Run {
        std::uint64_t tag;
        pid_t pid;
        int out;
        int err;
        std::chrono::steady_clock::time_point deadline;
        Finished::End end = Finished::End::exited;
        bool killed = false;
        std::string out_text;
        std::string err_text;
    };

    // Reads what the run has written; false once a stream has passed the limit.
    static bool read_from(Run& run);
    static void kill_group(Run& run, Finished::End why);
    static bool has_exited(const Run& run);
    Finished finish(std::size_t index);
    void kill_all();

    std::span<char* const> command_;
    std::vector<char*> argv_;
    std::chrono::nanoseconds timeout_;
    std::vector<Run> runs_;
    int stop_signal_ = 0;
};

} // namespace cli::detail
