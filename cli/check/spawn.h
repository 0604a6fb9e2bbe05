#pragma once

// Runs of another program, several at a time, for --check. Each run is a fresh process, found on
// PATH and started without a shell, in a session of its own with no controlling terminal, with
// the limits a judge gives (no core file, an address space, a time, a file size), its input on a
// pipe that is then closed and its standard output and standard error captured: standard output
// up to a limit, past which the run is killed, and as much of standard error, the rest dropped.
// No descriptor of the checker's reaches a run, and a run that does not read its input cannot end
// the checker by SIGPIPE.
//
// Nothing a run starts outlives the check. Where the system allows it (as root, or with user
// namespaces), the runs live in a PID namespace of their own, whose first process dies with the
// checker, however the checker ends, and with it everything in the namespace. Elsewhere the
// checker is the subreaper of every run: what a run leaves when it leaves its process group or
// session comes back to the checker, which kills it; killed by SIGKILL, the checker takes its own
// runs with it (PR_SET_PDEATHSIG), but not what they started.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <sys/types.h>

namespace cli::detail {

// What each run may use.
struct Limits {
    double cpu_seconds;         // of CPU time, its own and its children's
    double wall_seconds;        // of time, for a run that waits without using the CPU
    std::uint64_t memory_bytes; // of address space; 0 for no limit
    std::uint64_t file_bytes;   // the largest file it may write
};

struct Finished {
    // not_started: the command could not be made to run; status is why, an errno.
    enum class End : unsigned char { exited, killed, timed_out, too_much_output, not_started };
    std::uint64_t tag; // as given to start
    End end;
    int status;      // the exit status, or the signal that killed it
    std::string out; // what it wrote on standard output, and on standard error
    std::string err;
    bool err_cut; // it wrote more on standard error than err holds, the first output_limit bytes
};

class Runs {
public:
    // The most each run may write on standard output, and how much of its standard error is
    // kept: standard error is for the person who reads the report, and never fails a run.
    static constexpr std::size_t output_limit = std::size_t{64} * 1024;

    // Runs of each of `commands`, each a command line. Takes over the signals that end the
    // checker, until end_all(). Runs are started by `starters` threads, each waiting meanwhile
    // until its new process has become the command.
    Runs(std::span<const std::span<char* const>> commands, const Limits& limits, unsigned starters);
    ~Runs();
    Runs(const Runs&) = delete;
    Runs& operator=(const Runs&) = delete;

    // Starts a run with `input` on its standard input, as soon as a starter is free. A start
    // that fails comes back from wait() as not_started, with the errno: for lack of resources
    // (see for_lack_of_resources), or because the command cannot be run (ENOENT: no such command
    // on PATH; EACCES; ENOEXEC).
    void start(std::uint64_t tag, std::size_t command, std::string input);
    // The runs started and not yet handed back by wait().
    std::size_t running() const { return started_; }

    // Whether a start failed for want of descriptors, processes or memory, which runs that end
    // give back: EMFILE, ENFILE, EAGAIN, ENOMEM.
    static bool for_lack_of_resources(int error);

    // Waits for a run to end and returns it, or nothing when the checker was told to stop (by a
    // signal that would end it), after every run has been killed; stop_signal() says which.
    std::optional<Finished> wait();
    int stop_signal() const { return stop_signal_; }

    // Kills everything that runs have left behind, and waits until it is gone: the runs after it
    // find the system as the first ones did (the processes of their user, say). Only while no
    // run is going.
    void clear();

    // Kills every run and everything they started, waits until they are gone, and gives the
    // signals back as they were before: a report written after it ends as any program's output
    // does (by SIGPIPE, say). Done by the destructor too.
    void end_all();

private:
    struct Run {
        std::uint64_t tag;
        pid_t pid; // its session and its process group
        int pidfd; // readable once it has ended
        int out;
        int err;
        std::chrono::steady_clock::time_point started;
        // When its wall time is up, but for the time it has waited for a processor since.
        std::chrono::steady_clock::time_point deadline;
        Finished::End end = Finished::End::exited;
        bool killed = false;
        std::string out_text;
        std::string err_text;
        bool err_cut = false;
    };

    // What a starter makes of a start: a run, or the errno of why there is none.
    struct Started {
        std::uint64_t tag;
        int error;
        Run run;
    };
    struct Request {
        std::uint64_t tag;
        std::size_t command;
        std::string input;
    };
    // A command line, and where its program may be, in the order PATH says.
    struct Command {
        std::vector<std::string> paths;
        std::vector<char*> argv;
    };

    Started start_now(const Request& request);
    void serve_starts();
    // The runs that starters have made, into runs_; a start that failed, as its Finished.
    std::optional<Finished> take_started();
    // Reads what the run has written, each stream up to the limit; false once standard output
    // has passed it.
    static bool read_from(Run& run);
    static void kill_group(Run& run, Finished::End why);
    // Kills the run for its time: where its processes have taken more processor time than it
    // may, or it has spent its wall time other than waiting for a processor; else moves its
    // deadline on to when the rest of either may be up.
    void look_at_deadline(Run& run, std::chrono::steady_clock::time_point now) const;
    Finished finish(std::size_t index);
    void kill_all();
    // Kills what runs have left behind them: every process that came back to the reaper and is
    // in no running run's session, until none is left. Where `all`, every one.
    void sweep(bool all);
    // Where the checker is the reaper: kills every process that comes back to it, until none is
    // left.
    void kill_what_came_back();

    std::vector<Command> commands_;
    Limits limits_;
    std::vector<Run> runs_;   // the main thread's alone
    std::size_t started_ = 0; // asked for and not handed back yet

    // Between the main thread and the starters.
    std::mutex mutex_;
    std::condition_variable to_starters_;
    std::condition_variable to_stopper_;
    std::deque<Request> requests_;
    std::vector<Started> made_;
    unsigned starting_ = 0; // starts under way
    bool stopping_ = false;
    std::vector<std::thread> starters_;
    unsigned most_starters_;
    bool threads_ = true;     // whether starters may be made
    int runs_namespace_ = -1; // the PID namespace of the runs, for the starters to make them in
    int runs_mounts_ = -1;    // the mount namespace of the runs, with their /proc
    int folder_ = -1;         // the working folder of the checker, and of every run

    pid_t reaper_ = -1; // the namespace's first process, or the checker itself
    bool own_namespace_ = false;
    std::chrono::steady_clock::time_point next_sweep_ = {};
    int stop_signal_ = 0;
    bool ended_ = false;
};

} // namespace cli::detail
