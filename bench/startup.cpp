// Start-up benchmark: runs each program many times with a valid input, interleaved with a
// statically linked program that does nothing, and prints the median wall time of one run as a
// ratio to that floor.
//
//     startup BIN_DIR FLOOR [RUNS]
//
// Every run is posix_spawn, the program reading its input from a memory file and writing to
// /dev/null, and waitpid.

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <spawn.h>
#include <string>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

struct Subject {
    std::string name;
    std::string path;
    std::string input;
    int input_fd = -1;
    std::vector<double> microseconds = {};
};

[[noreturn]] void die(const std::string& what)
{
    std::fprintf(stderr, "startup: %s: %s\n", what.c_str(), std::strerror(errno));
    std::exit(1);
}

int memory_file(const std::string& contents)
{
    const int fd = memfd_create("input", 0);
    if (fd < 0 || write(fd, contents.data(), contents.size()) != static_cast<ssize_t>(contents.size()))
        die("memfd");
    return fd;
}

double run_once(Subject& subject, int null_fd)
{
    // The input is rewound in the parent: the child shares the file offset.
    lseek(subject.input_fd, 0, SEEK_SET);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, subject.input_fd, STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, null_fd, STDOUT_FILENO);
    char* argv[] = {subject.name.data(), nullptr};
    char* envp[] = {nullptr};

    const auto start = std::chrono::steady_clock::now();
    pid_t child;
    if (posix_spawn(&child, subject.path.c_str(), &actions, nullptr, argv, envp) != 0)
        die("spawn " + subject.path);
    int status;
    waitpid(child, &status, 0);
    const auto end = std::chrono::steady_clock::now();

    posix_spawn_file_actions_destroy(&actions);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "startup: %s did not exit 0\n", subject.name.c_str());
        std::exit(1);
    }
    return std::chrono::duration<double, std::micro>(end - start).count();
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2.0;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 3 || argc > 4) {
        std::fprintf(stderr, "usage: startup BIN_DIR FLOOR [RUNS]\n");
        return 2;
    }
    const std::string bin = argv[1];
    const int runs = argc == 4 ? std::atoi(argv[3]) : 2000;

    std::vector<Subject> subjects = {
        {"floor", argv[2], ""},
        {"triangle_area", bin + "/triangle_area", "0 0 4 0 0 3\n"},
        {"segment_mirror", bin + "/segment_mirror", "1 2 3 4\n"},
        {"point_move", bin + "/point_move", "1 2 3 4\n"},
        {"segment_rotate", bin + "/segment_rotate", "1 2 3 4\n"},
        {"digit_reverse", bin + "/digit_reverse", "123456\n"},
        {"pair_swap", bin + "/pair_swap", "1 2\n"},
        {"temperature", bin + "/temperature", "37\n"},
        {"minutes_clock", bin + "/minutes_clock", "1500\n"},
        {"shopper", bin + "/shopper", "5 0\n"},
        {"monday", bin + "/monday", "31 3\n"},
        {"scale_gap", bin + "/scale_gap", "100 1.5\n"},
        {"chime_count", bin + "/chime_count", "1 12\n"},
    };
    const int null_fd = open("/dev/null", O_WRONLY);
    if (null_fd < 0)
        die("/dev/null");
    for (Subject& subject : subjects)
        subject.input_fd = memory_file(subject.input);

    // Each round runs every subject once, in an order of its own, so that neither a slow moment
    // of the machine nor a place in the order falls on one program more than on another.
    std::vector<Subject*> order;
    for (Subject& subject : subjects)
        order.push_back(&subject);
    std::mt19937 random(20261221);
    for (int round = 0; round < runs; ++round) {
        std::shuffle(order.begin(), order.end(), random);
        for (Subject* subject : order)
            subject->microseconds.push_back(run_once(*subject, null_fd));
    }

    const double floor = median(subjects.front().microseconds);
    std::printf("| program | median µs | ratio to floor |\n|---|---|---|\n");
    for (const Subject& subject : subjects) {
        const double time = median(subject.microseconds);
        std::printf("| %s | %.1f | %.3f |\n", subject.name.c_str(), time, time / floor);
    }
    return 0;
}
