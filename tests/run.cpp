/*
 * Runs programs as child processes and hands back what they wrote and how they ended. run gives
 * the whole input at once, run_streamed feeds it through a pipe from a thread, and Coprocess holds
 * a pipe each way for a dialogue; all three start the child with spawn and end it with wait_for.
 * Captured output mostly goes to memory files, read only after the child has ended, so a child
 * cannot block on a full pipe while the test waits. Trouble in setting up is recorded as a test
 * failure and not thrown.
 */
#include "tests/run.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <poll.h>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

// The descriptor is closed on exec, so a child gets the file only as the standard stream it is
// duplicated to. On failure this returns -1 and the caller goes on, with the failure recorded.
int memory_file(const char* name)
{
    const int fd = memfd_create(name, MFD_CLOEXEC);
    if (fd < 0)
        ADD_FAILURE() << "memfd_create: " << std::strerror(errno);
    return fd;
}

// Takes the descriptor over and closes it, so it can be read this way only once. The child wrote
// through a duplicate that shares the file offset, which therefore stands after its output:
// without the seek back nothing would be read.
std::string contents(int fd)
{
    std::string text;
    char block[4096];
    lseek(fd, 0, SEEK_SET);
    for (ssize_t n; (n = read(fd, block, sizeof block)) > 0;)
        text.append(block, static_cast<std::size_t>(n));
    close(fd);
    return text;
}

// Waits for the child, killing it if it outlives the limit.
int wait_for(pid_t child, rusage* usage = nullptr, std::chrono::seconds limit = usual_limit)
{
    using clock = std::chrono::steady_clock;
    const auto deadline = clock::now() + limit;
    int status = 0;
    rusage ignored;
    rusage* const into = usage != nullptr ? usage : &ignored;
    // The pauses double from 50 microseconds (100, 200, up to 1600) and then stay at 2000, so a
    // short program is noticed at once and a long one costs little polling.
    auto pause = std::chrono::microseconds(50);
    while (wait4(child, &status, WNOHANG, into) == 0) {
        if (clock::now() > deadline) {
            kill(child, SIGKILL);
            // This wait blocks, since the killed child must still be reaped or it would stay
            // behind as a zombie.
            wait4(child, &status, 0, into);
            ADD_FAILURE() << "the program did not end within " << limit.count() << " seconds";
            return -1;
        }
        std::this_thread::sleep_for(pause);
        pause = std::min(pause * 2, std::chrono::microseconds(2000));
    }
    // A death by signal is reported as a shell does it: SIGKILL, number 9, gives 137. The -1 of a
    // timeout cannot be mistaken for either kind of status.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Starts the program with `in` and `out` as its standard input and output (-1 leaves one
// closed) and `err` as its standard error; with its address space limited to `address_space`
// bytes unless that is 0.
pid_t spawn(const std::string& path, const std::vector<std::string>& args, int in, int out, int err,
    std::size_t address_space = 0)
{
    // The pointers refer to the caller's strings, which outlive the call. The list is built before
    // the fork because the child must not allocate memory.
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(path.c_str()));
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    const int wanted[] = {in, out, err};

    if (address_space != 0) {
        // posix_spawn sets no limits: the child sets its own before it becomes the program, with
        // only calls that are safe after a fork in a process with threads.
        const pid_t child = fork();
        // dup2 clears close-on-exec on the copy but does nothing when both numbers are equal,
        // hence the separate fcntl for a descriptor already in its place.
        if (child == 0) {
            for (int fd = 0; fd < 3; ++fd) {
                if (wanted[fd] < 0)
                    close(fd);
                else if (wanted[fd] != fd)
                    dup2(wanted[fd], fd);
                else
                    fcntl(fd, F_SETFD, 0); // kept open across the exec
            }
            const rlimit limit = {address_space, address_space};
            if (setrlimit(RLIMIT_AS, &limit) == 0)
                execve(path.c_str(), argv.data(), environ);
            // _exit skips the exit handlers and the unwritten stream buffers that the child has
            // copied from the test process. A program that could not be started thus shows as
            // status 127.
            _exit(127);
        }
        if (child < 0)
            ADD_FAILURE() << "cannot start " << path << ": " << std::strerror(errno);
        return child;
    }

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    for (int fd = 0; fd < 3; ++fd) {
        if (wanted[fd] < 0)
            posix_spawn_file_actions_addclose(&actions, fd);
        else
            posix_spawn_file_actions_adddup2(&actions, wanted[fd], fd);
    }
    // The program starts with SIGPIPE as a shell gives it, not ignored as the tests ignore it.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &signals);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    pid_t child = -1;
    // The environment is passed on: under the sanitizers it says how they report.
    const int error = posix_spawn(&child, path.c_str(), &actions, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    // posix_spawn returns its error number and does not report it through errno, unlike fork
    // above.
    if (error != 0)
        ADD_FAILURE() << "cannot start " << path << ": " << std::strerror(error);
    return child;
}

// Where a program's standard output goes: to `captured`, nowhere (closed), to /dev/full, or to
// /dev/null.
int stdout_target(Output to, int captured)
{
    // The descriptors opened here are new and the caller has to close them; `captured` comes back
    // as it was and stays the caller's. Writes to /dev/full fail with ENOSPC, as on a full disk.
    switch (to) {
    case Output::closed:
        return -1;
    case Output::full:
        return open("/dev/full", O_WRONLY | O_CLOEXEC);
    case Output::discarded:
        return open("/dev/null", O_WRONLY | O_CLOEXEC);
    case Output::captured:
        break;
    }
    return captured;
}

} // namespace

std::string repeated(std::string_view text, std::size_t times)
{
    std::string out;
    out.reserve(text.size() * times);
    for (std::size_t i = 0; i < times; ++i)
        out += text;
    return out;
}

// A newline at the end starts no further line: "a\nb\n" gives two, "a\n\nb" three with an empty
// one between, and an empty text none.
std::vector<std::string> lines_of(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The master side has to be granted and unlocked before the terminal side can be opened. O_NOCTTY
// keeps the pair from becoming the test's own controlling terminal.
PseudoTerminal::PseudoTerminal()
{
    master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0)
        return;
    terminal_ = open(ptsname(master_), O_RDWR | O_NOCTTY | O_CLOEXEC);
}

PseudoTerminal::~PseudoTerminal()
{
    close_terminal();
    if (master_ >= 0)
        close(master_);
}

// Resetting to -1 makes a second call harmless, such as the destructor's after a test has closed
// the terminal itself.
void PseudoTerminal::close_terminal()
{
    if (terminal_ >= 0)
        close(terminal_);
    terminal_ = -1;
}

// Collects until nothing has come for 200 milliseconds or the other side has hung up with nothing
// left to read. Reading takes the bytes away, so a later call returns only what was written since.
std::string PseudoTerminal::written() const
{
    std::string said;
    char block[512];
    pollfd ready{master_, POLLIN, 0};
    while (poll(&ready, 1, 200) > 0 && (ready.revents & POLLIN) != 0) {
        const ssize_t count = read(master_, block, sizeof block);
        if (count <= 0)
            break;
        said.append(block, static_cast<std::size_t>(count));
    }
    return said;
}

// An unset PATH finds nothing, and empty entries are skipped, though a shell would take them as
// the current folder.
bool on_path(const std::string& command)
{
    std::istringstream folders(std::getenv("PATH") == nullptr ? "" : std::getenv("PATH"));
    for (std::string folder; std::getline(folders, folder, ':');)
        if (!folder.empty() && access(folder.append("/").append(command).c_str(), X_OK) == 0)
            return true;
    return false;
}

TemporaryFolder::TemporaryFolder()
{
    // mkdtemp writes the name it chose over the X's, so this must be a writable array. If it
    // fails, path_ stays empty and the destructor removes nothing.
    char made[] = "/tmp/test-XXXXXX";
    if (mkdtemp(made) != nullptr)
        path_ = made;
}

TemporaryFolder::~TemporaryFolder()
{
    if (!path_.empty())
        std::filesystem::remove_all(path_);
}

std::string TemporaryFolder::operator/(std::string_view name) const
{
    return std::string(path_).append("/").append(name);
}

std::string TemporaryFolder::script(std::string_view name, std::string_view text, std::filesystem::perms perms) const
{
    std::string path = *this / name;
    // The stream is a temporary, closed at the end of this statement: Linux refuses to execute a
    // file still open for writing. Permissions come afterwards, so they may even exclude writing.
    std::ofstream(path) << text;
    std::filesystem::permissions(path, perms);
    return path;
}

std::string contents_of(const std::string& path)
{
    std::ifstream file(path);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// setpriv changes the user and group and drops the other groups before sh runs the command, which
// takes root's rights. Any args in the options are replaced; the other options hold as given.
Result run_as_user_of_its_own(const std::string& command, Options options)
{
    const std::string user = "61234";
#ifdef SANITIZED
    // LeakSanitizer makes a process of its own at the end, to look at the others: where the user
    // has room for no more, or the checker's children would go to its runs' namespace, which is
    // gone by then, it fails, and may hang there.
    const std::string environment = "export ASAN_OPTIONS=detect_leaks=0; ";
#else
    const std::string environment;
#endif
    options.args = {"--reuid=" + user, "--regid=" + user, "--clear-groups", "sh", "-c", environment + command};
    return run("/usr/bin/setpriv", "", options);
}

// Root's own access says nothing of what the other user can reach, so the test is made as that
// user: for one path /a the command is true && test -x '/a'.
bool can_run_as_user_of_its_own(const std::vector<std::string>& paths)
{
    if (geteuid() != 0 || !on_path("setpriv"))
        return false;
    std::string may_run = "true";
    for (const std::string& path : paths)
        may_run += " && test -x '" + path + "'";
    return run_as_user_of_its_own(may_run).status == 0;
}

// Joins continuation lines, those indented by two spaces, to the line before: "a\n  b" becomes "a
// b". Lines without the indent stay separate.
std::string unfilled(std::string text)
{
    for (std::size_t at = 0; (at = text.find("\n  ", at)) != std::string::npos;)
        text.replace(at, 3, " ");
    return text;
}

// A name with a slash, such as /bin/bash, is used as it stands; a bare name is looked for in
// PROGRAM_DIR.
std::string program_path(std::string_view program)
{
    if (program.find('/') != std::string_view::npos)
        return std::string(program);
    return std::string(PROGRAM_DIR) + "/" + std::string(program);
}

Result run(std::string_view program, std::string_view input, const Options& options)
{
    // A descriptor from the options comes first, then a closed input; in both cases `input` goes
    // unused. Otherwise it is written to a memory file.
    int in = options.stdin_fd;
    if (in < 0 && !options.stdin_closed) {
        in = memory_file("stdin");
        if (!write_all(in, input))
            ADD_FAILURE() << "could not write the input";
        // The child shares this offset and would meet the end of the file at once if it were not
        // set back.
        lseek(in, 0, SEEK_SET);
    }
    const int out = memory_file("stdout");
    const int err = memory_file("stderr");
    // stdout_fd counts only when the output is to be captured. What goes to a descriptor of the
    // caller's does not appear in the result, whose text comes from the memory files alone.
    const int out_to = stdout_target(options.stdout_to, options.stdout_fd >= 0 ? options.stdout_fd : out);
    const int err_to = options.stderr_fd >= 0 ? options.stderr_fd : err;

    const pid_t child = spawn(program_path(program), options.args, in, out_to, err_to, options.address_space);
    // Only descriptors made here are closed; those in the options remain the caller's.
    if (in >= 0 && in != options.stdin_fd)
        close(in);
    if (out_to >= 0 && out_to != out && out_to != options.stdout_fd)
        close(out_to);
    // The wait comes before the files are read, as they are complete only once the child has
    // ended. A child that never started gives -1.
    const int status = child > 0 ? wait_for(child, nullptr, options.limit) : -1;
    return {contents(out), contents(err), status};
}

void expect_answer(const Result& result, const std::string& out)
{
    EXPECT_EQ(result.out, out);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.status, 0);
}

// `program` is both what was run and the prefix expected in the message, so it has to be the name
// the program reports for itself.
void expect_error(const Result& result, std::string_view program, const std::string& message)
{
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, std::string(program) + ": " + message + "\n");
    EXPECT_EQ(result.status, 1);
}

namespace {

// The input as given, and followed by more white space than a number takes: a token that then
// has a buffer's room behind it is read by other paths than one at the end of the input, and
// each must say the same.
std::vector<std::string> as_given_and_followed(const std::string& input)
{
    return {input, input + std::string(64, ' ')};
}

} // namespace

void expect_answers(std::string_view program, const std::vector<Case>& cases)
{
    for (const Case& c : cases) {
        for (const std::string& input : as_given_and_followed(c.input)) {
            // The trace adds the input to any failure below, which tells the two runs of a case
            // apart.
            SCOPED_TRACE("input: \"" + input + "\"");
            expect_answer(run(program, input), c.expected);
        }
    }
}

void expect_errors(std::string_view program, const std::vector<Case>& cases)
{
    for (const Case& c : cases) {
        for (const std::string& input : as_given_and_followed(c.input)) {
            SCOPED_TRACE("input: \"" + input + "\"");
            expect_error(run(program, input), program, c.expected);
        }
    }
}

// A write may take only part: if 4 of 10 bytes go out, the loop goes on with the other 6. An
// interrupted write is tried again, and any other failure returns false.
bool write_all(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t n = write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

Streamed run_streamed(std::string_view program, const std::function<void(int fd)>& feed, bool keep_open,
    const std::vector<std::string>& args, Output stdout_to, std::size_t address_space)
{
    // A program that stops reading must not kill the test with SIGPIPE.
    ::signal(SIGPIPE, SIG_IGN);
    int pipe_fds[2];
    if (pipe2(pipe_fds, O_CLOEXEC) != 0)
        ADD_FAILURE() << "pipe: " << std::strerror(errno);
    const int out = memory_file("stdout");
    const int err = memory_file("stderr");
    const int out_to = stdout_target(stdout_to, out);

    const pid_t child = spawn(program_path(program), args, pipe_fds[0], out_to, err, address_space);
    // With this copy gone the child holds the only reading end, so once it exits a blocked feeder
    // gets EPIPE and does not wait forever.
    close(pipe_fds[0]);
    if (out_to >= 0 && out_to != out)
        close(out_to);
    // Feeding needs its own thread: a pipe holds only so much, and the main thread must be free to
    // enforce the time limit. feed has to return by itself once writing fails, or the join below
    // would hang.
    std::thread feeder([&] {
        feed(pipe_fds[1]);
        // Closing is what shows the program the end of its input. With keep_open it sees none
        // until it has ended, so it must stop for another reason.
        if (!keep_open)
            close(pipe_fds[1]);
    });
    rusage usage{};
    const int status = wait_for(child, &usage);
    feeder.join();
    if (keep_open)
        close(pipe_fds[1]);
    // Linux gives ru_maxrss, the peak resident memory, in kilobytes.
    return {{contents(out), contents(err), status}, usage.ru_maxrss};
}

// Arguments in cmdline are separated by NUL, so the first piece is argv[0], which spawn sets to
// the path it starts. `path` must be spelled the same way; entries without a cmdline are passed
// over.
int processes_running(const std::string& path)
{
    int count = 0;
    DIR* const proc = opendir("/proc");
    for (dirent* entry; proc != nullptr && (entry = readdir(proc)) != nullptr;) {
        std::ifstream cmdline(std::string("/proc/") + entry->d_name + "/cmdline");
        std::string first;
        if (cmdline && std::getline(cmdline, first, '\0') && first == path)
            ++count;
    }
    if (proc != nullptr)
        closedir(proc);
    return count;
}

Coprocess::Coprocess(std::string_view program, const std::vector<std::string>& args)
{
    ::signal(SIGPIPE, SIG_IGN);
    int in[2];
    int out[2];
    if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0)
        ADD_FAILURE() << "pipe: " << std::strerror(errno);
    err_ = memory_file("stderr");
    pid_ = spawn(program_path(program), args, in[0], out[1], err_);
    // The child's ends are closed here so that from_ reports the end of output when the program
    // exits. Close-on-exec keeps to_ out of the child, which could otherwise never see its own
    // input end.
    close(in[0]);
    close(out[1]);
    to_ = in[1];
    from_ = out[0];
}

Coprocess::~Coprocess()
{
    if (pid_ > 0)
        finish();
}

// Returns early with less than `size` on timeout, end of output or error. The deadline covers the
// whole call, not each read, and a read never asks for more than is missing, so later bytes wait
// for the next call.
std::string Coprocess::receive(std::size_t size, std::chrono::milliseconds patience)
{
    using clock = std::chrono::steady_clock;
    const auto deadline = clock::now() + patience;
    std::string received;
    while (received.size() < size) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - clock::now());
        pollfd ready = {from_, POLLIN, 0};
        if (left.count() <= 0 || poll(&ready, 1, static_cast<int>(left.count())) <= 0)
            break;
        char block[4096];
        const ssize_t n = read(from_, block, std::min(sizeof block, size - received.size()));
        if (n <= 0)
            break;
        received.append(block, static_cast<std::size_t>(n));
    }
    return received;
}

// Call this only before finish, which sets pid_ to -1: kill takes that as every process it may
// signal. The name hides the library's signal inside the class, hence ::signal in the constructor.
void Coprocess::signal(int number) const
{
    kill(pid_, number);
}

// The order matters: closing the input lets the program come to its end, and draining its output
// frees it if it is blocked on a full pipe; only then is it waited for. The result holds just the
// output that receive had not yet taken, and pid_ is reset so the destructor does not finish
// again.
Result Coprocess::finish()
{
    close(to_);
    std::string rest = receive(std::string::npos, usual_limit);
    close(from_);
    const int status = wait_for(pid_);
    pid_ = -1;
    return {rest, contents(err_), status};
}
