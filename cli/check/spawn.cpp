#include "cli/check/spawn.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace cli::detail {

namespace {

// The signals that end a check, and the one that says a run has ended, are written as a byte to
// this pipe by their handler, so that the wait for runs wakes up for them.
int signal_pipe[2] = {-1, -1};
constexpr int stopping_signals[] = {SIGINT, SIGTERM, SIGHUP};

extern "C" void note_signal(int signal)
{
    const int saved = errno;
    const auto byte = static_cast<unsigned char>(signal);
    [[maybe_unused]] const ssize_t written = write(signal_pipe[1], &byte, 1);
    errno = saved;
}

void handle(int signal, void (*handler)(int))
{
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(signal, &action, nullptr);
}

void close_if_open(int& fd)
{
    if (fd >= 0)
        close(fd);
    fd = -1;
}

} // namespace

Runs::Runs(std::span<char* const> command, std::chrono::nanoseconds timeout)
    : command_(command), argv_(command.begin(), command.end()), timeout_(timeout)
{
    argv_.push_back(nullptr);
    if (signal_pipe[0] < 0 && pipe2(signal_pipe, O_CLOEXEC | O_NONBLOCK) != 0)
        signal_pipe[0] = signal_pipe[1] = -1;
    // A run that closes its input early makes the write of it fail with EPIPE, not end the checker.
    handle(SIGPIPE, SIG_IGN);
    handle(SIGCHLD, note_signal);
    for (const int signal : stopping_signals)
        handle(signal, note_signal);
}

Runs::~Runs()
{
    kill_all();
    handle(SIGCHLD, SIG_DFL);
    for (const int signal : stopping_signals)
        handle(signal, SIG_DFL);
}

int Runs::start(std::uint64_t tag, std::string_view input)
{
    int in[2];
    int out[2];
    int err[2];
    if (pipe2(in, O_CLOEXEC) != 0)
        return errno;
    if (pipe2(out, O_CLOEXEC) != 0) {
        const int error = errno;
        close(in[0]);
        close(in[1]);
        return error;
    }
    if (pipe2(err, O_CLOEXEC) != 0) {
        const int error = errno;
        for (const int fd : {in[0], in[1], out[0], out[1]})
            close(fd);
        return error;
    }

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, err[1], 2);
    // Whatever else the checker has open, its own or inherited, stays with it.
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setpgroup(&attributes, 0);
    sigset_t signals;
    sigemptyset(&signals);
    posix_spawnattr_setsigmask(&attributes, &signals);
    // A signal the checker ignores would stay ignored in the run: SIGPIPE goes back to its default.
    sigaddset(&signals, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &signals);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    pid_t pid = -1;
    const int error = posix_spawnp(&pid, argv_[0], &actions, &attributes, argv_.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    close(in[0]);
    close(out[1]);
    close(err[1]);
    if (error != 0) {
        for (const int fd : {in[1], out[0], err[0]})
            close(fd);
        return error;
    }
    // The input is a line, far less than a pipe holds, so the write does not wait; a run that
    // has closed its input already makes it fail, which changes nothing.
    [[maybe_unused]] const ssize_t written = write(in[1], input.data(), input.size());
    close(in[1]);
    fcntl(out[0], F_SETFL, O_NONBLOCK);
    fcntl(err[0], F_SETFL, O_NONBLOCK);
    runs_.push_back(
        {tag, pid, out[0], err[0], std::chrono::steady_clock::now() + timeout_, Finished::End::exited, false, {}, {}});
    return 0;
}

bool Runs::read_from(Run& run)
{
    char block[16384];
    for (auto [fd, text] : {std::pair<int*, std::string*>{&run.out, &run.out_text}, {&run.err, &run.err_text}}) {
        while (*fd >= 0) {
            const ssize_t count = read(*fd, block, sizeof block);
            if (count > 0) {
                text->append(block, static_cast<std::size_t>(count));
                if (text->size() > output_limit)
                    return false;
            } else if (count == 0 || (errno != EINTR && errno != EAGAIN)) {
                close_if_open(*fd);
            } else if (errno == EAGAIN) {
                break;
            }
        }
    }
    return true;
}

void Runs::kill_group(Run& run, Finished::End why)
{
    if (!run.killed) {
        run.end = why;
        run.killed = true;
        kill(-run.pid, SIGKILL);
    }
}

bool Runs::has_exited(const Run& run)
{
    // Asked without reaping it: until it is reaped, its process id, which names its group, cannot
    // be given to another process.
    siginfo_t info = {};
    return waitid(P_PID, static_cast<id_t>(run.pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid != 0;
}

Finished Runs::finish(std::size_t index)
{
    Run& run = runs_[index];
    if (!read_from(run))
        kill_group(run, Finished::End::too_much_output);
    // What the run left behind in its group goes with it.
    kill(-run.pid, SIGKILL);
    int status = 0;
    while (waitpid(run.pid, &status, 0) < 0 && errno == EINTR) { }
    close_if_open(run.out);
    close_if_open(run.err);
    Finished finished{run.tag, run.end, 0, std::move(run.out_text), std::move(run.err_text)};
    if (finished.end == Finished::End::exited) {
        if (WIFSIGNALED(status)) {
            finished.end = Finished::End::killed;
            finished.status = WTERMSIG(status);
        } else {
            finished.status = WEXITSTATUS(status);
        }
    }
    runs_.erase(runs_.begin() + static_cast<std::ptrdiff_t>(index));
    return finished;
}

std::optional<Finished> Runs::wait()
{
    std::vector<pollfd> ready;
    for (;;) {
        // A run that has ended, or has used up its time or its room, is done with.
        const auto now = std::chrono::steady_clock::now();
        auto next_deadline = std::chrono::steady_clock::time_point::max();
        for (std::size_t i = 0; i < runs_.size(); ++i) {
            Run& run = runs_[i];
            if (!read_from(run))
                kill_group(run, Finished::End::too_much_output);
            if (now >= run.deadline)
                kill_group(run, Finished::End::timed_out);
            if (has_exited(run))
                return finish(i);
            next_deadline = std::min(next_deadline, run.deadline);
        }

        ready.assign(1, pollfd{signal_pipe[0], POLLIN, 0});
        for (const Run& run : runs_) {
            for (const int fd : {run.out, run.err})
                if (fd >= 0)
                    ready.push_back({fd, POLLIN, 0});
        }
        int wait_ms = -1;
        if (next_deadline != std::chrono::steady_clock::time_point::max()) {
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(next_deadline - now);
            wait_ms = static_cast<int>(std::clamp<std::chrono::milliseconds::rep>(left.count(), 0, 60000));
        }
        poll(ready.data(), ready.size(), wait_ms);

        unsigned char signals[64];
        for (ssize_t count = 0; (count = read(signal_pipe[0], signals, sizeof signals)) > 0;) {
            for (ssize_t i = 0; i < count; ++i)
                if (signals[i] != SIGCHLD)
                    stop_signal_ = signals[i];
        }
        if (stop_signal_ != 0) {
            kill_all();
            return std::nullopt;
        }
    }
}

void Runs::kill_all()
{
    for (Run& run : runs_)
        kill(-run.pid, SIGKILL);
    for (Run& run : runs_) {
        int status = 0;
        while (waitpid(run.pid, &status, 0) < 0 && errno == EINTR) { }
        close_if_open(run.out);
        close_if_open(run.err);
    }
    runs_.clear();
}

} // namespace cli::detail
