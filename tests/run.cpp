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

} // namespace

std::string program_path(std::string_view program)
{
    return std::string(PROGRAM_DIR) + "/" + std::string(program);
}

Result run(std::string_view program, std::string_view input, const Options& options)
{
    const std::string path = program_path(program);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(path.c_str()));
    for (const std::string& arg : options.args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);

    const int in = memory_file("stdin");
    if (write(in, input.data(), input.size()) != static_cast<ssize_t>(input.size()))
        ADD_FAILURE() << "could not write the input";
    lseek(in, 0, SEEK_SET);
    const int out = memory_file("stdout");
    const int err = memory_file("stderr");

    const pid_t child = fork();
    if (child == 0) {
        if (options.stdin_closed)
            close(STDIN_FILENO);
        else
            dup2(in, STDIN_FILENO);
        if (options.stdout_to == Output::closed)
            close(STDOUT_FILENO);
        else if (options.stdout_to == Output::full)
            dup2(open("/dev/full", O_WRONLY), STDOUT_FILENO);
        else
            dup2(out, STDOUT_FILENO);
        dup2(err, STDERR_FILENO);
        execv(path.c_str(), argv.data());
        _exit(127);
    }
    close(in);
    const int status = wait_for(child);
    return {contents(out), contents(err), status};
}

void expect_answers(std::string_view program, const std::vector<Case>& cases)
{
    for (const Case& c : cases) {
        SCOPED_TRACE("input: \"" + c.input + "\"");
        const Result result = run(program, c.input);
        EXPECT_EQ(result.out, c.expected);
        EXPECT_EQ(result.err, "");
        EXPECT_EQ(result.status, 0);
    }
}

void expect_errors(std::string_view program, const std::vector<Case>& cases)
{
    for (const Case& c : cases) {
        SCOPED_TRACE("input: \"" + c.input + "\"");
        const Result result = run(program, c.input);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, std::string(program) + ": " + c.expected + "\n");
        EXPECT_EQ(result.status, 1);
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
    const std::string path = program_path(program);
    int pipe_fds[2];
    if (pipe2(pipe_fds, O_CLOEXEC) != 0)
        ADD_FAILURE() << "pipe: " << std::strerror(errno);
    const int out = memory_file("stdout");
    const int err = memory_file("stderr");

    const pid_t child = fork();
    if (child == 0) {
        dup2(pipe_fds[0], STDIN_FILENO);
        dup2(out, STDOUT_FILENO);
        dup2(err, STDERR_FILENO);
        execl(path.c_str(), path.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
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
