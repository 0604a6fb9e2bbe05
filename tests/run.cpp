#include "run.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

int memory_file(const char* name)
{
    const int fd = memfd_create(name, 0);
    if (fd < 0)
        ADD_FAILURE() << "memfd_create: " << std::strerror(errno);
    return fd;
}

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
int wait_for(pid_t child, rusage* usage = nullptr)
{
    using clock = std::chrono::steady_clock;
    const auto deadline = clock::now() + std::chrono::seconds(60);
    int status = 0;
    rusage ignored;
    rusage* const into = usage != nullptr ? usage : &ignored;
    while (wait4(child, &status, WNOHANG, into) == 0) {
        if (clock::now() > deadline) {
            kill(child, SIGKILL);
            wait4(child, &status, 0, into);
            ADD_FAILURE() << "the program did not end within 60 seconds";
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Starts the program with `in` and `out` as its standard input and output (-1 leaves one
// closed) and `err` as its standard error.
pid_t spawn(const std::string& path, const std::vector<std::string>& args, int in, int out, int err)
{
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(path.c_str()));
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);

    const pid_t child = fork();
    if (child == 0) {
        const int wanted[] = {in, out, err};
        for (int fd = 0; fd < 3; ++fd) {
            if (wanted[fd] < 0)
                close(fd);
            else
                dup2(wanted[fd], fd);
        }
        execv(path.c_str(), argv.data());
        _exit(127);
    }
    return child;
}

} // namespace

std::string program_path(std::string_view program)
{
    return std::string(PROGRAM_DIR) + "/" + std::string(program);
}

Result run(std::string_view program, std::string_view input, const Options& options)
{
    int in = -1;
    if (!options.stdin_closed) {
        in = memory_file("stdin");
        if (!write_all(in, input))
            ADD_FAILURE() << "could not write the input";
        lseek(in, 0, SEEK_SET);
    }
    const int out = memory_file("stdout");
    const int err = memory_file("stderr");
    int out_to = out;
    if (options.stdout_to == Output::closed)
        out_to = -1;
    else if (options.stdout_to == Output::full)
        out_to = open("/dev/full", O_WRONLY | O_CLOEXEC);

    const pid_t child = spawn(program_path(program), options.args, in, out_to, err);
    if (in >= 0)
        close(in);
    if (out_to >= 0 && out_to != out)
        close(out_to);
    const int status = wait_for(child);
    return {contents(out), contents(err), status};
}

void expect_answer(const Result& result, const std::string& out)
{
    EXPECT_EQ(result.out, out);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.status, 0);
}

void expect_error(const Result& result, std::string_view program, const std::string& message)
{
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, std::string(program) + ": " + message + "\n");
    EXPECT_EQ(result.status, 1);
}

void expect_answers(std::string_view program, const std::vector<Case>& cases)
{
    for (const Case& c : cases) {
        SCOPED_TRACE("input: \"" + c.input + "\"");
        expect_answer(run(program, c.input), c.expected);
    }
}

void expect_errors(std::string_view program, const std::vector<Case>& cases)
{
    for (const Case& c : cases) {
        SCOPED_TRACE("input: \"" + c.input + "\"");
        expect_error(run(program, c.input), program, c.expected);
    }
}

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

Streamed run_streamed(std::string_view program, const std::function<void(int fd)>& feed, bool keep_open)
{
    // A program that stops reading must not kill the test with SIGPIPE.
    signal(SIGPIPE, SIG_IGN);
    int pipe_fds[2];
    if (pipe2(pipe_fds, O_CLOEXEC) != 0)
        ADD_FAILURE() << "pipe: " << std::strerror(errno);
    const int out = memory_file("stdout");
    const int err = memory_file("stderr");

    const pid_t child = spawn(program_path(program), {}, pipe_fds[0], out, err);
    close(pipe_fds[0]);
    std::thread feeder([&] {
        feed(pipe_fds[1]);
        if (!keep_open)
            close(pipe_fds[1]);
    });
    rusage usage{};
    const int status = wait_for(child, &usage);
    feeder.join();
    if (keep_open)
        close(pipe_fds[1]);
    return {{contents(out), contents(err), status}, usage.ru_maxrss};
}
