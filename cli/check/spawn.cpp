#include "cli/check/spawn.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <pthread.h>
#include <system_error>

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <sys/mman.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/signalfd.h>
#include <sys/wait.h>
#include <unistd.h>

namespace cli::detail {

namespace {

// The signals that end a check, and the one that says a run has ended, are written as a byte to
// this pipe by their handler, so that the wait for runs wakes up for them.
int signal_pipe[2] = {-1, -1};

// Every signal whose default ends a process and that a process may catch, but for those that
// report its own faults (SIGSEGV, SIGBUS, ...): each ends the check as Ctrl-C does, after the
// runs.
constexpr int stopping_signals[] = {SIGHUP, SIGINT, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGTERM, SIGSTKFLT, SIGXCPU,
    SIGXFSZ, SIGVTALRM, SIGPROF, SIGIO, SIGPWR};

// The same, with the real-time signals, whose default ends a process too.
std::vector<int> signals_that_stop()
{
    std::vector<int> signals(std::begin(stopping_signals), std::end(stopping_signals));
    for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal)
        signals.push_back(signal);
    return signals;
}

// How each signal the runs take over was handled before them.
std::array<struct sigaction, NSIG> saved_actions;

extern "C" void note_signal(int signal)
{
    const int saved = errno;
    const auto byte = static_cast<unsigned char>(signal);
    [[maybe_unused]] const ssize_t written = write(signal_pipe[1], &byte, 1);
    errno = saved;
}

void take_over(int signal, void (*handler)(int))
{
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(signal, &action, &saved_actions[static_cast<std::size_t>(signal)]);
}

void give_back(int signal)
{
    sigaction(signal, &saved_actions[static_cast<std::size_t>(signal)], nullptr);
}

void close_if_open(int& fd)
{
    if (fd >= 0)
        close(fd);
    fd = -1;
}

bool write_file(const char* path, std::string_view text)
{
    const int fd = open(path, O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool written = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    close(fd);
    return written;
}

// A PID namespace for the runs, which the checker's children from here on are in. As root it
// takes nothing else; without the privilege, a user namespace first, in which the checker keeps
// its own user and group.
bool enter_namespaces()
{
    if (unshare(CLONE_NEWPID) != 0) {
        const std::string uid = std::to_string(getuid());
        const std::string gid = std::to_string(getgid());
        if (unshare(CLONE_NEWUSER | CLONE_NEWPID) != 0)
            return false;
        write_file("/proc/self/setgroups", "deny");
        write_file("/proc/self/uid_map", uid + " " + uid + " 1");
        write_file("/proc/self/gid_map", gid + " " + gid + " 1");
    }
    return true;
}

// The write end of a pipe that the checker holds open as long as it lives: the namespace's first
// process sees its read end close when the checker is gone, and a byte on it asks that process to
// kill everything else in the namespace.
int alive[2] = {-1, -1};
// Where the namespace's first process says it is ready: a byte, once its /proc is mounted; and
// the byte back, once what it was asked to kill is gone.
int ready[2] = {-1, -1};

// Seconds as a span of the steady clock, which the deadlines are kept in.
std::chrono::steady_clock::duration clock_span(double seconds)
{
    return std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(seconds));
}

// The start of a file of /proc, which the kernel makes at once, into `text` and ended by a NUL;
// false where it cannot be read or is empty.
template <std::size_t size>
bool read_start(const char* path, char (&text)[size])
{
    const int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const ssize_t count = read(fd, text, size - 1);
    close(fd);
    if (count <= 0)
        return false;
    text[count] = '\0';
    return true;
}

struct ProcessLine {
    pid_t pid;
    char state;
    pid_t parent;
    pid_t session;
    long long processor_ticks; // of user and system time, its waited-for children's too, in clock ticks
};

// The fields of /proc/PID/stat that say whose a process is, and how much processor time it has
// taken. The name, in parentheses, may hold anything, a parenthesis too: the fields start after
// the last one.
std::optional<ProcessLine> process_line(const char* pid)
{
    char path[64];
    char text[512];
    if (std::snprintf(path, sizeof path, "/proc/%s/stat", pid) >= static_cast<int>(sizeof path) ||
        !read_start(path, text))
        return std::nullopt;
    const char* const after_name = std::strrchr(text, ')');
    if (after_name == nullptr || after_name[1] != ' ' || after_name[2] == '\0')
        return std::nullopt;
    // The state, a letter; then numbers: the parent, the process group, the session, the
    // terminal, its group, the flags, four counts of faults, the user and system time, and those
    // of the children it has waited for.
    ProcessLine line{};
    line.state = after_name[2];
    const char* field = after_name + 3;
    long long numbers[14] = {};
    for (long long& number : numbers) {
        char* end = nullptr;
        number = std::strtoll(field, &end, 10);
        if (end == field)
            return std::nullopt;
        field = end;
    }
    line.parent = static_cast<pid_t>(numbers[0]);
    line.session = static_cast<pid_t>(numbers[2]);
    line.processor_ticks = numbers[10] + numbers[11] + numbers[12] + numbers[13];
    line.pid = static_cast<pid_t>(std::strtol(pid, nullptr, 10));
    return line;
}

// Hands each process that /proc shows to `each`, as its ProcessLine.
template <typename Each>
void for_each_process(Each each)
{
    DIR* const proc = opendir("/proc");
    if (proc == nullptr)
        return;
    for (const dirent* entry = nullptr; (entry = readdir(proc)) != nullptr;) {
        if (entry->d_name[0] < '0' || entry->d_name[0] > '9')
            continue;
        if (const std::optional<ProcessLine> line = process_line(entry->d_name))
            each(*line);
    }
    closedir(proc);
}

// Kills every process whose parent is `parent`, but those `kept` keeps, and hands each to
// `killed` (to reap, where the caller is its parent); what is killed leaves its own children to
// the same parent, so the caller goes again until this finds none. Whether it killed any.
template <typename Kept, typename Killed>
bool kill_children_of(pid_t parent, Kept kept, Killed killed_one)
{
    bool killed = false;
    for_each_process([&](const ProcessLine& line) {
        if (line.parent != parent || kept(line))
            return;
        if (line.state != 'Z') {
            kill(line.pid, SIGKILL);
            killed = true;
        }
        killed_one(line.pid);
    });
    return killed;
}

// How long a process has been ready to run and waited for a processor, as the scheduler counts
// it (the second field of /proc/PID/schedstat, in nanoseconds); zero where it does not say.
std::chrono::nanoseconds waited_for_processor(pid_t pid)
{
    char path[64];
    char text[128];
    if (std::snprintf(path, sizeof path, "/proc/%d/schedstat", static_cast<int>(pid)) >=
            static_cast<int>(sizeof path) ||
        !read_start(path, text))
        return {};
    // The time on a processor, then the time waiting for one.
    char* end = nullptr;
    const unsigned long long on_processor = std::strtoull(text, &end, 10);
    const char* const second = end;
    const unsigned long long waiting = std::strtoull(second, &end, 10);
    if (end == second || on_processor == ULLONG_MAX)
        return {};
    return std::chrono::nanoseconds(static_cast<std::chrono::nanoseconds::rep>(waiting));
}

// The first process of the namespace, its init, which every process of a run that outlives its
// parent comes to: it kills them, a tenth of a second at the most after they came, and reaps
// them. It dies with the checker, however the checker ends, and with it the system kills every
// process of the namespace.
[[noreturn]] void keep_namespace()
{
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // The checker may have died before that took hold: its parent, outside the namespace, has
    // no process id here to ask about, but the pipe tells.
    close(alive[1]);
    pollfd checker = {alive[0], POLLIN, 0};
    if (poll(&checker, 1, 0) != 0)
        _exit(0);
    // A mount namespace of its own, which the runs join, where a /proc of the namespace is
    // mounted, so that a run finds itself there by the process id it has (/proc/PID, as bwrap
    // looks); nothing mounted here reaches the checker or the rest of the system.
    const bool proc = unshare(CLONE_NEWNS) == 0 && mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
        mount("proc", "/proc", "proc", MS_NOSUID | MS_NODEV | MS_NOEXEC, nullptr) == 0;
    const unsigned char mounted = proc ? 1 : 0;
    [[maybe_unused]] const ssize_t written = write(ready[1], &mounted, 1);
    // Of the checker's descriptors, only the two pipes: its requests on 0, the answers on 1.
    dup2(alive[0], 0);
    dup2(ready[1], 1);
    close_range(2, ~0U, 0);
    sigset_t all;
    sigfillset(&all);
    sigprocmask(SIG_SETMASK, &all, nullptr);
    sigset_t child;
    sigemptyset(&child);
    sigaddset(&child, SIGCHLD);
    const int children = signalfd(-1, &child, SFD_CLOEXEC | SFD_NONBLOCK);
    pollfd woken[] = {{children, POLLIN, 0}, {0, POLLIN, 0}};
    constexpr int tenth = 100; // milliseconds
    for (;;) {
        while (waitpid(-1, nullptr, WNOHANG) > 0) { }
        // The runs themselves are the checker's, and none of its own.
        kill_children_of(
            1, [](const ProcessLine&) { return false; }, [](pid_t) {});
        if (poll(woken, 2, tenth) <= 0)
            continue;
        signalfd_siginfo signal{};
        while (read(children, &signal, sizeof signal) > 0) { }
        if (woken[1].revents == 0)
            continue;
        unsigned char asked = 0;
        if (read(0, &asked, 1) != 1)
            _exit(0); // the checker has gone
        // As the first process of the namespace, kill(-1) reaches every other process in it, and
        // no fork escapes it; what it kills comes to this one to be reaped, until none is left.
        // (Anywhere else it would reach every process of the user, or of the system as root.)
        if (getpid() == 1) {
            kill(-1, SIGKILL);
            while (waitpid(-1, nullptr, 0) > 0) { }
        }
        [[maybe_unused]] const ssize_t answered = write(1, &asked, 1);
    }
}

// What a new run's process does before it becomes the command, in the memory of the checker,
// which waits meanwhile (CLONE_VFORK): only system calls, nothing that allocates or locks.
struct Child {
    int in;
    int out;
    int err;
    const std::vector<std::string>* paths;
    char* const* argv;
    const Limits* limits;
    int mounts;   // the mount namespace to join, or -1
    int folder;   // the checker's working folder, to go back to once it has
    pid_t parent; // as getppid() names the checker: 0 from inside the namespace, which it is not in
    int error;    // written by the child where it could not become the command
};

rlim_t whole_seconds_above(double seconds)
{
    return static_cast<rlim_t>(std::ceil(seconds));
}

extern "C" int become_command(void* argument)
{
    Child& child = *static_cast<Child*>(argument);
    // Every signal is blocked until just before the command takes over, which puts the
    // checker's handlers back to the default; nothing sends this process a signal meanwhile but
    // the checker, SIGKILL. The signal the checker ignores (SIGPIPE) would stay ignored: the
    // command has it as any program has it.
    static_cast<void>(::signal(SIGPIPE, SIG_DFL));

    // A session of its own, with no terminal: nothing it does reaches the checker's terminal.
    setsid();
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != child.parent)
        _exit(127);
    // The mounts of the runs' namespace, its /proc among them. Joining it takes a process to its
    // root folder: the run works in the checker's, where a command named by a relative path is.
    if (child.mounts >= 0 && (setns(child.mounts, CLONE_NEWNS) != 0 || fchdir(child.folder) != 0)) {
        child.error = errno;
        _exit(127);
    }

    const Limits& limits = *child.limits;
    const rlimit no_core = {0, 0};
    setrlimit(RLIMIT_CORE, &no_core);
    // The soft limit of CPU time ends it by SIGXCPU, the hard one a second later by SIGKILL.
    const rlim_t cpu = whole_seconds_above(limits.cpu_seconds);
    const rlimit cpu_time = {cpu, cpu + 1};
    setrlimit(RLIMIT_CPU, &cpu_time);
    const rlimit file_size = {limits.file_bytes, limits.file_bytes};
    setrlimit(RLIMIT_FSIZE, &file_size);
    if (limits.memory_bytes != 0) {
        const rlimit memory = {limits.memory_bytes, limits.memory_bytes};
        setrlimit(RLIMIT_AS, &memory);
    }

    // Its three descriptors, moved out of the way first: where the checker was started without
    // standard input, say, a pipe's end may be 0 already.
    const int from[] = {fcntl(child.in, F_DUPFD_CLOEXEC, 3), fcntl(child.out, F_DUPFD_CLOEXEC, 3),
        fcntl(child.err, F_DUPFD_CLOEXEC, 3)};
    for (int fd = 0; fd < 3; ++fd) {
        if (from[fd] < 0 || dup2(from[fd], fd) < 0) {
            child.error = errno;
            _exit(127);
        }
    }
    // Whatever else the checker has open, its own or inherited, stays with it.
    close_range(3, ~0U, 0);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);

    // As execvp looks: each folder of PATH in turn; a file there that may not be run is
    // remembered and the search goes on.
    int error = ENOENT;
    for (const std::string& path : *child.paths) {
        execve(path.c_str(), child.argv, environ);
        if (errno == EACCES)
            error = EACCES;
        else if (errno != ENOENT && errno != ENOTDIR)
            error = errno;
        if (error != ENOENT && error != EACCES)
            break;
    }
    child.error = error;
    _exit(127);
}

// The places the command may be, as a shell finds it: itself where it names a folder, else in
// each folder of PATH.
std::vector<std::string> paths_of(std::string_view command)
{
    if (command.find('/') != std::string_view::npos)
        return {std::string(command)};
    std::string search;
    if (const char* const path = std::getenv("PATH"); path != nullptr) {
        search = path;
    } else {
        search.resize(confstr(_CS_PATH, nullptr, 0));
        confstr(_CS_PATH, search.data(), search.size());
        search.resize(std::strlen(search.c_str()));
    }
    std::vector<std::string> paths;
    for (std::size_t at = 0; at <= search.size();) {
        const std::size_t end = std::min(search.find(':', at), search.size());
        const std::string folder = search.substr(at, end - at);
        paths.push_back((folder.empty() ? std::string(".") : folder) + "/" + std::string(command));
        at = end + 1;
    }
    return paths;
}

// Room for the stack of a new run's process until it becomes the command: its own, since the
// checker's waits in clone meanwhile.
constexpr std::size_t child_stack_size = std::size_t{64} * 1024;

} // namespace

Runs::Runs(std::span<const std::span<char* const>> commands, const Limits& limits, unsigned starters)
    : limits_(limits), most_starters_(std::max(starters, 1U))
{
    for (const std::span<char* const> command : commands) {
        Command& made = commands_.emplace_back(Command{paths_of(command.front()), {command.begin(), command.end()}});
        made.argv.push_back(nullptr);
    }
    if (signal_pipe[0] < 0 && pipe2(signal_pipe, O_CLOEXEC | O_NONBLOCK) != 0)
        signal_pipe[0] = signal_pipe[1] = -1;
    // A run that closes its input early makes the write of it fail with EPIPE, not end the checker.
    take_over(SIGPIPE, SIG_IGN);
    take_over(SIGCHLD, note_signal);
    for (const int signal : signals_that_stop())
        take_over(signal, note_signal);

    // Before any thread: a process with several may not enter a user namespace.
    const int own_pid_namespace = open("/proc/self/ns/pid", O_RDONLY | O_CLOEXEC);
    own_namespace_ = enter_namespaces();
    if (!own_namespace_) {
        close(own_pid_namespace);
        prctl(PR_SET_CHILD_SUBREAPER, 1);
        reaper_ = getpid();
        return;
    }
    // Without its first process the namespace takes no more: then no run can start, and the first
    // start says why.
    if ((alive[0] < 0 && pipe2(alive, O_CLOEXEC) != 0) || (ready[0] < 0 && pipe2(ready, O_CLOEXEC) != 0)) {
        close(own_pid_namespace);
        return;
    }
    reaper_ = fork();
    if (reaper_ == 0)
        keep_namespace();
    // The namespaces of the runs, once their first process has made them: as /proc shows it, which
    // for the checker is the /proc it had.
    unsigned char mounted = 0;
    if (reaper_ > 0 && read(ready[0], &mounted, 1) == 1) {
        const std::string of_reaper = "/proc/" + std::to_string(reaper_) + "/ns/";
        runs_namespace_ = open((of_reaper + "pid").c_str(), O_RDONLY | O_CLOEXEC);
        if (mounted == 1) {
            runs_mounts_ = open((of_reaper + "mnt").c_str(), O_RDONLY | O_CLOEXEC);
            folder_ = open(".", O_PATH | O_DIRECTORY | O_CLOEXEC);
            if (folder_ < 0)
                close_if_open(runs_mounts_);
        }
    }
    // A thread cannot be made while the children of its maker go to another PID namespace than
    // the maker's own: the main thread makes its children in its own again, and each starter
    // makes the runs in theirs. Where the system does not allow the way back (without root),
    // the main thread starts every run itself.
    threads_ = own_pid_namespace >= 0 && runs_namespace_ >= 0 && setns(own_pid_namespace, CLONE_NEWPID) == 0;
    close(own_pid_namespace);
}

Runs::~Runs()
{
    end_all();
}

bool Runs::for_lack_of_resources(int error)
{
    return error == EMFILE || error == ENFILE || error == EAGAIN || error == ENOMEM;
}

void Runs::start(std::uint64_t tag, std::size_t command, std::string input)
{
    ++started_;
    if (threads_) {
        std::unique_lock lock(mutex_);
        // A starter more while every one is busy: none is made before the first start.
        if (starters_.size() < most_starters_ && starting_ + requests_.size() >= starters_.size()) {
            try {
                starters_.emplace_back([this] { serve_starts(); });
            } catch (const std::system_error&) {
                most_starters_ = static_cast<unsigned>(starters_.size()); // no thread more to be had
            }
        }
        if (!starters_.empty()) {
            requests_.push_back({tag, command, std::move(input)});
            lock.unlock();
            to_starters_.notify_one();
            return;
        }
        threads_ = false;
    }
    // Without a thread to start it, the main thread does.
    Started made = start_now({tag, command, std::move(input)});
    const std::lock_guard lock(mutex_);
    made_.push_back(std::move(made));
}

void Runs::serve_starts()
{
    // The main thread takes the signals; a run's process is made with every signal blocked.
    sigset_t all;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, nullptr);
    // The children of this thread, the runs, go to their namespace; if they could not, none is
    // made here.
    const int error = own_namespace_ && setns(runs_namespace_, CLONE_NEWPID) != 0 ? errno : 0;
    std::unique_lock lock(mutex_);
    for (;;) {
        to_starters_.wait(lock, [&] { return stopping_ || !requests_.empty(); });
        if (stopping_)
            return;
        Request request = std::move(requests_.front());
        requests_.pop_front();
        ++starting_;
        lock.unlock();
        Started made = error == 0 ? start_now(request) : Started{request.tag, error, {}};
        lock.lock();
        --starting_;
        made_.push_back(std::move(made));
        to_stopper_.notify_all();
        // The main thread waits in poll: a byte 0, which no signal writes, wakes it.
        const unsigned char made_one = 0;
        [[maybe_unused]] const ssize_t written = write(signal_pipe[1], &made_one, 1);
    }
}

Runs::Started Runs::start_now(const Request& request)
{
    const std::uint64_t tag = request.tag;
    const std::string_view input = request.input;
    Command& command = commands_[request.command];
    Started made{tag, 0, {}};
    if (reaper_ < 0) {
        made.error = EAGAIN;
        return made;
    }
    int in[2];
    int out[2];
    int err[2];
    if (pipe2(in, O_CLOEXEC) != 0) {
        made.error = errno;
        return made;
    }
    if (pipe2(out, O_CLOEXEC) != 0) {
        made.error = errno;
        close(in[0]);
        close(in[1]);
        return made;
    }
    if (pipe2(err, O_CLOEXEC) != 0) {
        made.error = errno;
        for (const int fd : {in[0], in[1], out[0], out[1]})
            close(fd);
        return made;
    }

    // The stack of this starter's new processes, made once.
    thread_local void* const stack =
        mmap(nullptr, child_stack_size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_STACK, -1, 0);
    Child child{in[0], out[1], err[1], &command.paths, command.argv.data(), &limits_, runs_mounts_, folder_,
        own_namespace_ ? 0 : getpid(), 0};
    pid_t pid = -1;
    int pidfd = -1;
    if (stack == MAP_FAILED) {
        made.error = ENOMEM;
    } else {
        pid = clone(become_command, static_cast<char*>(stack) + child_stack_size,
            CLONE_VM | CLONE_VFORK | CLONE_PIDFD | SIGCHLD, &child, &pidfd);
        made.error = pid < 0 ? errno : child.error;
    }
    close(in[0]);
    close(out[1]);
    close(err[1]);
    if (made.error != 0) {
        if (pid > 0)
            while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) { }
        for (const int fd : {in[1], out[0], err[0], pidfd})
            if (fd >= 0)
                close(fd);
        return made;
    }
    // The input is a line, far less than a pipe holds, so the write does not wait; a run that
    // has closed its input already makes it fail, which changes nothing.
    [[maybe_unused]] const ssize_t written = write(in[1], input.data(), input.size());
    close(in[1]);
    fcntl(out[0], F_SETFL, O_NONBLOCK);
    fcntl(err[0], F_SETFL, O_NONBLOCK);
    // Looked at first once it could have taken its processor time.
    const auto now = std::chrono::steady_clock::now();
    const auto first_look = now + std::min(clock_span(limits_.wall_seconds), clock_span(limits_.cpu_seconds));
    made.run = {tag, pid, pidfd, out[0], err[0], now, first_look, Finished::End::exited, false, {}, {}, false};
    return made;
}

std::optional<Finished> Runs::take_started()
{
    std::vector<Started> made;
    {
        const std::lock_guard lock(mutex_);
        made.swap(made_);
    }
    std::optional<Finished> failed;
    for (Started& one : made) {
        if (one.error == 0) {
            runs_.push_back(std::move(one.run));
        } else if (!failed) {
            --started_;
            failed = Finished{one.tag, Finished::End::not_started, one.error, {}, {}, false};
        } else {
            // One failure at a time: the others wait for the next call.
            const std::lock_guard lock(mutex_);
            made_.push_back(std::move(one));
        }
    }
    return failed;
}

bool Runs::read_from(Run& run)
{
    char block[16384];
    // Standard error past its first output_limit bytes is read and dropped, so that the run is
    // not held up on a full pipe; but no more than a pipe's worth at a time, so that a run that
    // writes it without end cannot keep the checker from the others.
    constexpr int most_dropped = 4;
    int dropped = 0;
    for (const bool output : {true, false}) {
        int& fd = output ? run.out : run.err;
        std::string& text = output ? run.out_text : run.err_text;
        while (fd >= 0 && dropped < most_dropped) {
            const ssize_t count = read(fd, block, sizeof block);
            if (count > 0) {
                // Exactly the first output_limit bytes are kept, however the pipe's reads split
                // what was written, so that the report is the same from run to run.
                const auto read_bytes = static_cast<std::size_t>(count);
                const std::size_t kept = std::min(read_bytes, output_limit - text.size());
                text.append(block, kept);
                if (kept < read_bytes) {
                    if (output)
                        return false;
                    run.err_cut = true;
                    ++dropped;
                }
            } else if (count == 0 || (errno != EINTR && errno != EAGAIN)) {
                close_if_open(fd);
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

void Runs::look_at_deadline(Run& run, std::chrono::steady_clock::time_point now) const
{
    // A run that has ended since the checker looked is judged by what it did, on the next look.
    pollfd ended = {run.pidfd, POLLIN, 0};
    if (poll(&ended, 1, 0) > 0)
        return;
    // The wall time is for a run that waits without using a processor, for input that never
    // comes, say; a run that waited for one because the machine is busy has not spent it. Of
    // the run's processes, the one that waited longest says how long the run did.
    std::chrono::nanoseconds waited{};
    long long ticks = 0;
    for_each_process([&](const ProcessLine& line) {
        if (line.session == run.pid) {
            waited = std::max(waited, waited_for_processor(line.pid));
            ticks += line.processor_ticks;
        }
    });
    // A run that has taken its processor time already is over it by the time it ends: it is
    // not left to run on until the kernel's limit, in whole seconds, or its wall time stops it.
    static const long ticks_per_second = sysconf(_SC_CLK_TCK);
    const double processor_seconds = static_cast<double>(ticks) / static_cast<double>(ticks_per_second);
    const auto wall = clock_span(limits_.wall_seconds);
    const auto spent = now - run.started - waited;
    if (spent >= wall || processor_seconds > limits_.cpu_seconds) {
        kill_group(run, Finished::End::timed_out);
        return;
    }
    // Looked at again when the rest of either is up, and not sooner than in a hundredth of a
    // second.
    const auto processor_left = clock_span(limits_.cpu_seconds - processor_seconds);
    run.deadline = now +
        std::max<std::chrono::steady_clock::duration>(
            std::min(wall - spent, processor_left), std::chrono::milliseconds(10));
}

Finished Runs::finish(std::size_t index)
{
    Run& run = runs_[index];
    if (!read_from(run))
        kill_group(run, Finished::End::too_much_output);
    // What the run left behind in its group goes with it.
    kill(-run.pid, SIGKILL);
    int status = 0;
    rusage usage = {};
    // How long it waited for a processor, read while its /proc entry lasts, until it is reaped.
    const std::chrono::duration<double> waited = waited_for_processor(run.pid);
    while (wait4(run.pid, &status, 0, &usage) < 0 && errno == EINTR) { }
    close_if_open(run.pidfd);
    close_if_open(run.out);
    close_if_open(run.err);
    Finished finished{run.tag, run.end, 0, std::move(run.out_text), std::move(run.err_text), run.err_cut};
    // The time it took of the processor, its children's that it waited for included, is what
    // its time limit is about: how long it waited for the processor depends on the machine's
    // load and on how many runs go at once.
    const double cpu_seconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
        static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    // SIGXCPU is the kernel ending it at the limit set for it, whole seconds at or above
    // --timeout: a time-out too. But the kernel checks that limit against a time it charges a
    // clock tick at a time, whole, to the process each tick finds on a processor: a run that
    // shared its processor with short processes between ticks was charged for some of the time
    // they took, time it spent waiting for a processor (a quarter of its own, measured under the
    // load of many short runs). Its own time and that waiting, and a tick of the coarsest clock
    // (100 Hz), are more than the kernel charged it. A run that raised SIGXCPU itself before
    // they could reach the limit was killed by it as by any other signal.
    constexpr double tick_seconds = 0.01;
    const bool by_kernel_limit = WIFSIGNALED(status) && WTERMSIG(status) == SIGXCPU &&
        cpu_seconds + waited.count() + tick_seconds >= static_cast<double>(whole_seconds_above(limits_.cpu_seconds));
    const bool out_of_time = cpu_seconds > limits_.cpu_seconds || by_kernel_limit;
    if (!run.killed && out_of_time) {
        finished.end = Finished::End::timed_out;
    } else if (finished.end == Finished::End::exited) {
        if (WIFSIGNALED(status)) {
            finished.end = Finished::End::killed;
            finished.status = WTERMSIG(status);
        } else {
            finished.status = WEXITSTATUS(status);
        }
    }
    runs_.erase(runs_.begin() + static_cast<std::ptrdiff_t>(index));
    --started_;
    return finished;
}

std::optional<Finished> Runs::wait()
{
    constexpr auto sweep_every = std::chrono::milliseconds(100);
    std::vector<pollfd> polled;
    for (;;) {
        if (std::optional<Finished> failed = take_started())
            return failed;
        auto next_deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        for (const Run& run : runs_)
            if (!run.killed)
                next_deadline = std::min(next_deadline, run.deadline);
        next_deadline = std::min(next_deadline, next_sweep_);

        // The signals, then each run's end and its two streams.
        polled.assign(1, pollfd{signal_pipe[0], POLLIN, 0});
        for (const Run& run : runs_) {
            polled.push_back({run.pidfd, POLLIN, 0});
            polled.push_back({run.out, POLLIN, 0}); // one that has closed, -1, is passed over
            polled.push_back({run.err, POLLIN, 0});
        }
        const auto left =
            std::chrono::ceil<std::chrono::milliseconds>(next_deadline - std::chrono::steady_clock::now());
        // Interrupted by a signal, it says nothing of the runs: the signal is read, and the runs
        // are asked again.
        const bool asked = poll(polled.data(), polled.size(),
                               static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 0))) >= 0;

        unsigned char signals[64];
        for (ssize_t count = 0; (count = read(signal_pipe[0], signals, sizeof signals)) > 0;) {
            for (ssize_t i = 0; i < count; ++i)
                if (signals[i] != 0 && signals[i] != SIGCHLD)
                    stop_signal_ = signals[i];
        }
        if (stop_signal_ != 0) {
            kill_all();
            return std::nullopt;
        }
        if (!asked)
            continue;
        // A run that has ended is judged by what it did, however late the checker looks: only
        // one still going past its time times out.
        std::optional<std::size_t> ended;
        for (std::size_t i = 0; i < runs_.size(); ++i) {
            const pollfd* const of_run = &polled[1 + 3 * i];
            if ((of_run[1].revents | of_run[2].revents) != 0 && !read_from(runs_[i]))
                kill_group(runs_[i], Finished::End::too_much_output);
            if (of_run[0].revents != 0 && !ended)
                ended = i;
        }
        if (ended)
            return finish(*ended);
        const auto now = std::chrono::steady_clock::now();
        for (Run& run : runs_)
            if (!run.killed && now >= run.deadline)
                look_at_deadline(run, now);
        if (now >= next_sweep_) {
            sweep(false);
            next_sweep_ = now + sweep_every;
        }
    }
}

void Runs::kill_all()
{
    // No start is taken up any more, and those under way are waited for: their runs go too.
    {
        std::unique_lock lock(mutex_);
        requests_.clear();
        to_stopper_.wait(lock, [&] { return starting_ == 0; });
    }
    while (take_started()) { }
    for (Run& run : runs_)
        kill(-run.pid, SIGKILL);
    for (Run& run : runs_) {
        while (waitpid(run.pid, nullptr, 0) < 0 && errno == EINTR) { }
        close_if_open(run.pidfd);
        close_if_open(run.out);
        close_if_open(run.err);
    }
    runs_.clear();
    started_ = 0;
}

void Runs::sweep(bool all)
{
    // Only where the checker is the reaper: in a namespace of their own, its first process does it.
    if (own_namespace_)
        return;
    const auto of_a_run = [&](const ProcessLine& line) {
        return !all &&
            std::ranges::any_of(runs_, [&](const Run& run) { return run.pid == line.pid || run.pid == line.session; });
    };
    // What it kills is the checker's own to reap, once it has died.
    const auto reap = [](pid_t pid) { waitpid(pid, nullptr, WNOHANG); };
    for (int round = 0; round < 100 && kill_children_of(reaper_, of_a_run, reap); ++round) { }
}

void Runs::clear()
{
    if (!own_namespace_) {
        kill_what_came_back();
        return;
    }
    unsigned char asked = 1;
    if (reaper_ > 0 && write(alive[1], &asked, 1) == 1)
        while (read(ready[0], &asked, 1) < 0 && errno == EINTR) { }
}

void Runs::kill_what_came_back()
{
    // Every process left comes back to the checker in the end: until it has none.
    for (;;) {
        sweep(true);
        if (waitpid(-1, nullptr, 0) < 0 && errno == ECHILD)
            break;
    }
}

void Runs::end_all()
{
    if (ended_)
        return;
    ended_ = true;
    kill_all();
    // The starters go last: a run's process dies with the thread that made it.
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    to_starters_.notify_all();
    for (std::thread& starter : starters_)
        starter.join();
    for (int* const fd : {&runs_namespace_, &runs_mounts_, &folder_})
        close_if_open(*fd);
    if (own_namespace_) {
        // With its first process, the system kills every process of the namespace. Where it could
        // not be made, no run was started, and there is nothing to kill: a pid of -1 would be
        // every process the checker may signal.
        if (reaper_ > 0) {
            kill(reaper_, SIGKILL);
            while (waitpid(reaper_, nullptr, 0) < 0 && errno == EINTR) { }
        }
    } else {
        kill_what_came_back();
        prctl(PR_SET_CHILD_SUBREAPER, 0);
    }
    give_back(SIGPIPE);
    give_back(SIGCHLD);
    for (const int signal : signals_that_stop())
        give_back(signal);
}

} // namespace cli::detail
