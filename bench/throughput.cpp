// Throughput benchmark: batch mode against the same computations written the usual way (a loop
// of scanf and printf, `usual`), on the same random valid lines, with small and full-range
// numbers. First checks that both print the same bytes, then runs each of them ROUNDS times,
// interleaved in a new random order each round, and prints the median CPU time of each.
//
//     throughput BIN_DIR USUAL [LINES [ROUNDS [PROGRAM...]]]

#include "bench/measure.h"
#include "generated/programs.h"
#include "tests/inputs/lines.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <random>
#include <string>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr const char* usage = "usage: throughput BIN_DIR USUAL [LINES [ROUNDS [PROGRAM...]]]";

int memory_file(const char* name)
{
    const int fd = memfd_create(name, MFD_CLOEXEC);
    if (fd < 0)
        bench::die("memfd");
    return fd;
}

std::string contents(int fd)
{
    std::string text;
    char block[1 << 16];
    lseek(fd, 0, SEEK_SET);
    for (ssize_t n; (n = read(fd, block, sizeof block)) > 0;)
        text.append(block, static_cast<std::size_t>(n));
    return text;
}

void write_all(int fd, const std::string& text)
{
    if (write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size()))
        bench::die("write");
}

// `count` random lines that the program answers: lines whose result is out of range are left
// out, as batch mode itself tells.
int valid_lines(const ProgramEntry& program, const std::string& path, int count)
{
    lines::Random random(std::hash<std::string_view>{}(program.name));
    const int input = memory_file("lines");
    for (int have = 0; have < count;) {
        std::vector<std::string> batch;
        std::string text;
        for (int i = 0; i < std::min(count - have, 1000000); ++i) {
            batch.push_back(lines::valid_line(program.kinds, random));
            text.append(batch.back()).append("\n");
        }
        const int candidates = memory_file("candidates");
        const int errors = memory_file("errors");
        write_all(candidates, text);
        lseek(candidates, 0, SEEK_SET);
        const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
        bench::run(path, {"-b"}, candidates, null, errors, true);
        close(null);
        close(candidates);
        std::vector<bool> bad(batch.size());
        const std::string messages = contents(errors);
        close(errors);
        const std::string marker = std::string(program.name) + ": line ";
        for (std::size_t at = messages.find(marker); at != std::string::npos; at = messages.find(marker, at + 1))
            bad[std::strtoul(messages.c_str() + at + marker.size(), nullptr, 10) - 1] = true;
        std::string kept;
        for (std::size_t i = 0; i < batch.size(); ++i)
            if (!bad[i]) {
                kept.append(batch[i]).append("\n");
                ++have;
            }
        write_all(input, kept);
    }
    return input;
}

struct Subject {
    std::string program;
    std::string path;
    std::vector<std::string> args;
    int input;
    std::vector<double> seconds = {};
};

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 3) {
        std::fprintf(stderr, "%s\n", usage);
        return 2;
    }
    const std::string bin = argv[1];
    const std::string usual = argv[2];
    const int count = argc > 3 ? bench::count_argument(argv[3], "LINES", 1, usage) : 10000000;
    const int rounds = argc > 4 ? bench::count_argument(argv[4], "ROUNDS", 1, usage) : 3;
    std::vector<ProgramEntry> chosen;
    for (const ProgramEntry& program : programs)
        if (argc <= 5 || std::find(argv + 5, argv + argc, program.name) != argv + argc)
            chosen.push_back(program);

    std::vector<Subject> subjects;
    std::vector<off_t> sizes;
    for (const ProgramEntry& program : chosen) {
        const std::string path = bin + "/" + std::string(program.name);
        const int input = valid_lines(program, path, count);
        struct stat status { };
        fstat(input, &status);
        sizes.push_back(status.st_size);

        // Both must print the same bytes.
        std::string outputs[2];
        for (int i = 0; i < 2; ++i) {
            const int out = memory_file("output");
            lseek(input, 0, SEEK_SET);
            if (i == 0)
                bench::run(usual, {std::string(program.name)}, input, out);
            else
                bench::run(path, {"-b"}, input, out);
            outputs[i] = contents(out);
            close(out);
        }
        if (outputs[0] != outputs[1]) {
            std::fprintf(stderr, "throughput: %s -b prints other bytes than the scanf loop\n", program.name.data());
            return 1;
        }
        subjects.push_back({std::string(program.name), usual, {std::string(program.name)}, input});
        subjects.push_back({std::string(program.name), path, {"-b"}, input});
    }

    const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    std::vector<Subject*> order;
    order.reserve(subjects.size());
    for (Subject& subject : subjects)
        order.push_back(&subject);
    std::mt19937 random(20261222);
    for (int round = 0; round < rounds; ++round) {
        std::shuffle(order.begin(), order.end(), random);
        for (Subject* subject : order) {
            lseek(subject->input, 0, SEEK_SET);
            subject->seconds.push_back(bench::run(subject->path, subject->args, subject->input, null).cpu_seconds);
        }
    }

    std::printf("| program | lines | MB | scanf/printf loop, s | batch mode, s | speed-up | batch MB/s |\n"
                "|---|---|---|---|---|---|---|\n");
    for (std::size_t i = 0; i < chosen.size(); ++i) {
        const double loop = bench::median(subjects[2 * i].seconds);
        const double batch = bench::median(subjects[2 * i + 1].seconds);
        const double megabytes = static_cast<double>(sizes[i]) / 1e6;
        std::printf("| %s | %d | %.0f | %.2f | %.2f | %.1f | %.0f |\n", chosen[i].name.data(), count, megabytes, loop,
            batch, loop / batch, megabytes / batch);
    }
    return 0;
}
