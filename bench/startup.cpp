// Start-up benchmark: runs each program many times with a valid input, interleaved with a
// statically linked program that does nothing, and prints the median wall time of one run as a
// ratio to that floor.
//
//     startup BIN_DIR FLOOR [RUNS]
//
// How a binary file was written decides how the page cache holds it, which moves start-up by
// 10-20 %: so every binary, the floor too, is first copied with cp into one new folder. Every run
// is posix_spawn, the program reading its input from a memory file and writing to /dev/null,
// and waitpid.

#include "bench/measure.h"
#include "generated/programs.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <random>
#include <string>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr const char* usage = "usage: startup BIN_DIR FLOOR [RUNS]";

struct Subject {
    std::string name;
    std::string path;
    int input_fd = -1;
    std::vector<double> microseconds = {};
};

int memory_file(const std::string& contents)
{
    const int fd = memfd_create("input", MFD_CLOEXEC);
    if (fd < 0 || write(fd, contents.data(), contents.size()) != static_cast<ssize_t>(contents.size()))
        bench::die("memfd");
    return fd;
}

} // namespace

int main(int argc, char* argv[])
{
    bench::expect_arguments(argc, 2, 3, usage);
    const int runs = bench::count_argument(argc, argv, 3, "RUNS", 2000, usage);

    char folder[] = "/tmp/startup.XXXXXX";
    if (mkdtemp(folder) == nullptr)
        bench::die("mkdtemp");
    const int null_fd = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (null_fd < 0)
        bench::die("/dev/null");
    std::vector<Subject> subjects;
    std::vector<std::string> copy = {"-p"};
    const auto add = [&](const std::string& name, const std::string& from, const std::string& input) {
        copy.push_back(from);
        subjects.push_back({name, std::string(folder) + "/" + name, memory_file(input)});
    };
    add("floor", argv[2], "");
    for (const ListedProgram& program : programs)
        add(std::string(program.name), std::string(argv[1]) + "/" + std::string(program.name),
            std::string(program.input) + "\n");
    copy.emplace_back(folder);
    bench::run("/bin/cp", copy, null_fd, null_fd);

    // Each round runs every subject once, in an order of its own, so that neither a slow moment
    // of the machine nor a place in the order falls on one program more than on another.
    std::vector<Subject*> order;
    order.reserve(subjects.size());
    for (Subject& subject : subjects)
        order.push_back(&subject);
    std::mt19937 random(20261221);
    for (int round = 0; round < runs; ++round) {
        std::shuffle(order.begin(), order.end(), random);
        for (Subject* subject : order) {
            lseek(subject->input_fd, 0, SEEK_SET); // the child shares the offset
            subject->microseconds.push_back(
                bench::run(subject->path, {}, subject->input_fd, null_fd).wall_seconds * 1e6);
        }
    }
    for (const Subject& subject : subjects)
        unlink(subject.path.c_str());
    rmdir(folder);

    const double floor = bench::median(subjects.front().microseconds);
    std::printf("| program | median µs | ratio to floor |\n|---|---|---|\n");
    for (const Subject& subject : subjects) {
        const double time = bench::median(subject.microseconds);
        std::printf("| %s | %.1f | %.3f |\n", subject.name.c_str(), time, time / floor);
    }
    return 0;
}
