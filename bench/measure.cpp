/*
 * Starts child programs with posix_spawn, waits for them with wait4, and turns the two into wall
 * and processor times. Both timed runs are built from the same pair of helpers: one spawns with
 * the given descriptors, the other reaps one child and returns its processor time. A failure ends
 * the whole process, with status 1 for a failed run and 2 for wrong arguments, so callers get no
 * error values to check.
 */
#include "bench/measure.h"

#include "cli/text/parse.h"
#include "cli/text/quote.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace bench {

void die(const std::string& what)
{
    std::fprintf(stderr, "%s: %s\n", what.c_str(), std::strerror(errno));
    std::exit(1);
}

namespace {

pid_t start(const std::string& path, const std::vector<std::string>& args, int in, int out, int err)
{
    std::vector<char*> argv = {const_cast<char*>(path.c_str())};
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The copies made by dup2 lose the close-on-exec flag, so descriptors opened with O_CLOEXEC
    // still reach the child as 0, 1 and 2.
    posix_spawn_file_actions_adddup2(&actions, in, STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, err, STDERR_FILENO);
    pid_t child = -1;
    const int error = posix_spawn(&child, path.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        // posix_spawn returns its error number, while die reads errno.
        errno = error;
        die("cannot start " + path);
    }
    return child;
}

// Waits for the child and returns its processor time, user and system.
double finish(pid_t child, const std::string& path, bool may_fail)
{
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    // `may_fail` excuses only a nonzero exit status: a child killed by a signal still ends the
    // benchmark.
    if (!WIFEXITED(status) || (WEXITSTATUS(status) != 0 && !may_fail)) {
        std::fprintf(stderr, "%s did not exit 0\n", path.c_str());
        std::exit(1);
    }
    const auto seconds = [](timeval t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

} // namespace

Timing run(const std::string& path, const std::vector<std::string>& args, int in, int out, int err, bool may_fail)
{
    // Read before the spawn, so the wall time includes creating the process.
    const auto begun = std::chrono::steady_clock::now();
    const pid_t child = start(path, args, in, out, err);
    const double cpu = finish(child, path, may_fail);
    return {std::chrono::duration<double>(std::chrono::steady_clock::now() - begun).count(), cpu};
}

Timing run_together(const std::string& path, const std::vector<std::string>& args, const std::vector<int>& ins, int out)
{
    const auto begun = std::chrono::steady_clock::now();
    std::vector<pid_t> children;
    children.reserve(ins.size());
    // Every child is started before the first wait, or the runs would follow one another.
    for (const int in : ins)
        children.push_back(start(path, args, in, out, STDERR_FILENO));
    double cpu = 0;
    // Waiting in starting order is enough: a child that ended earlier is reaped at once, and the
    // loop finishes only after the last.
    for (const pid_t child : children)
        cpu += finish(child, path, false);
    return {std::chrono::duration<double>(std::chrono::steady_clock::now() - begun).count(), cpu};
}

std::string contents(int fd)
{
    std::string text;
    char block[1 << 16];
    // A child that wrote through this descriptor shares its offset and leaves it at the end.
    lseek(fd, 0, SEEK_SET);
    for (ssize_t n; (n = read(fd, block, sizeof block)) > 0;)
        text.append(block, static_cast<std::size_t>(n));
    return text;
}

// Takes a copy, so sorting leaves the caller's rounds in order. Needs at least one value; {4, 1,
// 3, 2} gives 2.5.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2.0;
}

void expect_arguments(int argc, int least, int most, const char* usage)
{
    if (argc - 1 < least || argc - 1 > most) {
        std::fprintf(stderr, "%s\n", usage);
        std::exit(2);
    }
}

int count_argument(int argc, char* argv[], int index, const char* what, int fallback, const char* usage)
{
    // `index` counts the program's name as 0: with two arguments argc is 3, so index 3 falls back.
    if (index >= argc)
        return fallback;
    constexpr int least = 1;
    const char* const text = argv[index];
    const cli::ParsedInteger count = cli::parse_integer(text);
    if (count.error != cli::ParseError::none || count.value < least) {
        const std::string problem = count.error != cli::ParseError::none ? std::string(cli::describe(count.error))
                                                                         : "at least " + std::to_string(least);
        std::fprintf(stderr, "%s: %s, got %s\n%s\n", what, problem.c_str(), cli::quoted(text).c_str(), usage);
        std::exit(2);
    }
    return count.value;
}

} // namespace bench
