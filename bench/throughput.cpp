// Throughput benchmark: batch mode against the same computations written the usual way (a loop
// of scanf and printf, `usual`) and as a C programmer writes them for speed (`hand`, beside
// USUAL), on the same random valid lines, with small and full-range numbers; and batch mode on
// every processor against one thread, from a file, through a pipe and into a file, and against
// what the machine allows: as many single-threaded runs at once as there are processors.
//
//     throughput BIN_DIR USUAL [MEGABYTES [ROUNDS [PROGRAM...]]]
//
// For each program in turn: makes MEGABYTES (200) of lines it answers, in a memory file; checks
// that the two loops, -j 1 and the default -j print the same bytes for the first 20 MB of them;
// then runs each of ten ways ROUNDS (3) times, interleaved in a new random order each round:
// the two loops and -j 1 from the file, on the first processor the benchmark may run on (CPU
// time, user and system; their ratios the median of each round's), the default -j from the file,
// -j 1 and the default -j through a pipe that a cat-like feeder fills in blocks of 128 KiB, and
// -j 1 and the default -j from the file into a memory file, emptied before each run (wall time);
// P runs of -j 1 at once from the file, P the processors the benchmark may run on; and the pipe
// filled the same way and only emptied, which is the most any program reads through it. Every
// other way writes to /dev/null. Prints the medians, their ratios, and the input's megabytes per
// second. The ceiling is P times -j 1's wall time over that of the P runs at once: how much faster
// P processors answer than one where nothing at all is shared but the machine itself (its caches,
// its memory, the clock it keeps when all its processors are busy, the virtual machines beside it).

#include "bench/measure.h"
#include "cli/run/processors.h"
#include "generated/programs.h"
#include "tests/inputs/lines.h"

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <random>
#include <sched.h>
#include <string>
#include <sys/mman.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

constexpr const char* usage = "usage: throughput BIN_DIR USUAL [MEGABYTES [ROUNDS [PROGRAM...]]]";

int memory_file(const char* name)
{
    const int fd = memfd_create(name, MFD_CLOEXEC);
    if (fd < 0)
        bench::die("memfd");
    return fd;
}

void write_all(int fd, const std::string& text)
{
    if (write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size()))
        bench::die("write");
}

off_t size_of(int fd)
{
    struct stat status { };
    fstat(fd, &status);
    return status.st_size;
}

// At least `megabytes` of random lines that the program answers: lines whose result is out of
// range are left out, as batch mode itself tells.
int valid_lines(const ListedProgram& program, const std::string& path, double megabytes)
{
    lines::Random random(std::hash<std::string_view>{}(program.name));
    const int input = memory_file("lines");
    while (static_cast<double>(size_of(input)) < megabytes * 1e6) {
        std::vector<std::string> batch;
        std::string text;
        for (int i = 0; i < 1000000; ++i) {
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
        const std::string messages = bench::contents(errors);
        close(errors);
        const std::string marker = std::string(program.name) + ": line ";
        for (std::size_t at = messages.find(marker); at != std::string::npos; at = messages.find(marker, at + 1))
            bad[std::strtoul(messages.c_str() + at + marker.size(), nullptr, 10) - 1] = true;
        std::string kept;
        for (std::size_t i = 0; i < batch.size(); ++i)
            if (!bad[i])
                kept.append(batch[i]).append("\n");
        write_all(input, kept);
    }
    return input;
}

// What a run prints for the first `size` bytes of the input, up to a line end.
std::string output_of_prefix(const std::string& path, const std::vector<std::string>& args, int input, off_t size)
{
    std::string prefix(static_cast<std::size_t>(size), '\0');
    const ssize_t got = pread(input, prefix.data(), prefix.size(), 0);
    prefix.resize(static_cast<std::size_t>(std::max<ssize_t>(got, 0)));
    prefix.resize(prefix.rfind('\n') + 1);
    const int in = memory_file("prefix");
    write_all(in, prefix);
    lseek(in, 0, SEEK_SET);
    const int out = memory_file("output");
    bench::run(path, args, in, out);
    close(in);
    std::string printed = bench::contents(out);
    close(out);
    return printed;
}

// The ways a program is run.
enum class Way : unsigned char {
    loop,
    hand,
    one_thread,
    all_threads,
    one_thread_piped,
    all_threads_piped,
    one_thread_to_file,
    all_threads_to_file,
    one_thread_each, // on every processor at once
    pipe_floor       // no program: the pipe emptied
};

// P runs of the program at once, each reading the whole file through a descriptor of its own.
bench::Timing run_each(
    const std::string& path, const std::vector<std::string>& args, int input, int out, unsigned count)
{
    const std::string name = "/proc/self/fd/" + std::to_string(input);
    std::vector<int> inputs;
    for (unsigned i = 0; i < count; ++i) {
        inputs.push_back(open(name.c_str(), O_RDONLY | O_CLOEXEC));
        if (inputs.back() < 0)
            bench::die(name);
    }
    const bench::Timing timing = bench::run_together(path, args, inputs, out);
    for (const int fd : inputs)
        close(fd);
    return timing;
}

// What `run` returns, run with this process, and so whatever it starts, on the first processor
// it may run on: a program of one thread is not moved between processors, which the other
// virtual machines here load differently from one moment to the next.
template <typename Run>
auto on_one_processor(Run run)
{
    cpu_set_t all;
    CPU_ZERO(&all);
    if (sched_getaffinity(0, sizeof all, &all) != 0)
        bench::die("sched_getaffinity");
    cpu_set_t one;
    CPU_ZERO(&one);
    for (std::size_t cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
        if (CPU_ISSET(cpu, &all)) {
            CPU_SET(cpu, &one);
            break;
        }
    }
    if (sched_setaffinity(0, sizeof one, &one) != 0)
        bench::die("sched_setaffinity");
    const auto result = run();
    if (sched_setaffinity(0, sizeof all, &all) != 0)
        bench::die("sched_setaffinity");
    return result;
}

struct Subject {
    Way way;
    std::vector<std::string> args;
    std::vector<bench::Timing> timings = {};

    double median_cpu() const { return median_of(&bench::Timing::cpu_seconds); }
    double median_wall() const { return median_of(&bench::Timing::wall_seconds); }
    double median_of(double bench::Timing::*clock) const
    {
        std::vector<double> seconds;
        for (const bench::Timing& timing : timings)
            seconds.push_back(timing.*clock);
        return bench::median(seconds);
    }
};

// Runs the program with standard input a pipe, filled from the file as cat fills one.
// Reads of the pipe's other end, with `reader`, while a thread fills it from the file as cat
// fills one: reads and writes of 128 KiB.
template <typename Reader>
auto through_pipe(int input, Reader reader)
{
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0)
        bench::die("pipe");
    std::thread feeder([&] {
        std::vector<char> block(std::size_t{128} * 1024);
        for (off_t at = 0;;) {
            const ssize_t n = pread(input, block.data(), block.size(), at);
            if (n <= 0)
                break;
            at += n;
            for (ssize_t written = 0; written < n;) {
                const ssize_t w = write(fds[1], block.data() + written, static_cast<std::size_t>(n - written));
                if (w <= 0)
                    bench::die("write to the pipe");
                written += w;
            }
        }
        close(fds[1]);
    });
    const auto result = reader(fds[0]);
    close(fds[0]);
    feeder.join();
    return result;
}

bench::Timing run_piped(const std::string& path, const std::vector<std::string>& args, int input, int out)
{
    return through_pipe(input, [&](int fd) { return bench::run(path, args, fd, out); });
}

// The most a pipe passes here: the seconds a reader takes that only empties it, in reads of 128
// KiB from a pipe of 1 MiB, as a program asks for.
double pipe_floor(int input)
{
    return through_pipe(input, [](int fd) {
        fcntl(fd, F_SETPIPE_SZ, 1 << 20);
        std::vector<char> block(std::size_t{128} * 1024);
        const auto start = std::chrono::steady_clock::now();
        while (read(fd, block.data(), block.size()) > 0) { }
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    });
}

} // namespace

int main(int argc, char* argv[])
{
    bench::expect_arguments(argc, 2, argc, usage);
    const std::string bin = argv[1];
    const std::string usual = argv[2];
    const std::string hand = usual.substr(0, usual.rfind('/') + 1) + "hand";
    const int megabytes = bench::count_argument(argc, argv, 3, "MEGABYTES", 200, usage);
    const int rounds = bench::count_argument(argc, argv, 4, "ROUNDS", 3, usage);
    std::vector<ListedProgram> chosen;
    for (const ListedProgram& program : programs)
        if (argc <= 5 || std::find(argv + 5, argv + argc, program.name) != argv + argc)
            chosen.push_back(program);

    std::printf("| program | MB | loop, CPU s | hand, CPU s | -j 1, CPU s | -j 1 vs loop | -j 1 vs hand | -j 1, s "
                "| all, s | all vs -j 1 | ceiling | piped -j 1, s | piped all, s | piped all vs -j 1 | to file -j 1, s "
                "| to file all, s | to file all vs -j 1 | -j 1 MB/s | all MB/s | piped all MB/s | pipe MB/s |\n"
                "|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|\n");
    std::fflush(stdout);
    const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    const int file = memory_file("output");
    std::mt19937 random(20261222);
    const unsigned every_processor = cli::detail::processors_allowed();
    for (const ListedProgram& program : chosen) {
        const std::string name(program.name);
        const std::string path = std::string(bin).append("/").append(name);
        const int input = valid_lines(program, path, megabytes);
        const double size = static_cast<double>(size_of(input)) / 1e6;

        // All must print the same bytes.
        const off_t checked = 20000000;
        const std::string expected = output_of_prefix(usual, {name}, input, checked);
        if (output_of_prefix(hand, {name}, input, checked) != expected) {
            std::fprintf(
                stderr, "throughput: %s: the hand-written loop prints other bytes than the scanf loop\n", name.c_str());
            return 1;
        }
        for (const std::vector<std::string>& args : {std::vector<std::string>{"-b", "-j", "1"}, {"-b"}}) {
            if (output_of_prefix(path, args, input, checked) != expected) {
                std::fprintf(stderr, "throughput: %s %s prints other bytes than the scanf loop\n", name.c_str(),
                    args.size() == 1 ? "-b" : "-b -j 1");
                return 1;
            }
        }

        std::vector<Subject> subjects = {{Way::loop, {name}}, {Way::hand, {name}}, {Way::one_thread, {"-b", "-j", "1"}},
            {Way::all_threads, {"-b"}}, {Way::one_thread_piped, {"-b", "-j", "1"}}, {Way::all_threads_piped, {"-b"}},
            {Way::one_thread_to_file, {"-b", "-j", "1"}}, {Way::all_threads_to_file, {"-b"}},
            {Way::one_thread_each, {"-b", "-j", "1"}}, {Way::pipe_floor, {}}};
        std::vector<Subject*> order;
        order.reserve(subjects.size());
        for (Subject& subject : subjects)
            order.push_back(&subject);
        for (int round = 0; round < rounds; ++round) {
            std::shuffle(order.begin(), order.end(), random);
            for (Subject* subject : order) {
                lseek(input, 0, SEEK_SET);
                const std::string& runner = subject->way == Way::loop ? usual : subject->way == Way::hand ? hand : path;
                const bool piped = subject->way == Way::one_thread_piped || subject->way == Way::all_threads_piped;
                const bool to_file =
                    subject->way == Way::one_thread_to_file || subject->way == Way::all_threads_to_file;
                if (to_file && (ftruncate(file, 0) != 0 || lseek(file, 0, SEEK_SET) != 0))
                    bench::die("emptying the output file");
                const int out = to_file ? file : null;
                if (subject->way == Way::pipe_floor)
                    subject->timings.push_back({pipe_floor(input), 0});
                else if (subject->way == Way::one_thread_each)
                    subject->timings.push_back(run_each(runner, subject->args, input, out, every_processor));
                else if (piped)
                    subject->timings.push_back(run_piped(runner, subject->args, input, out));
                else if (subject->way == Way::loop || subject->way == Way::hand || subject->way == Way::one_thread)
                    subject->timings.push_back(
                        on_one_processor([&] { return bench::run(runner, subject->args, input, out); }));
                else
                    subject->timings.push_back(bench::run(runner, subject->args, input, out));
            }
        }
        close(input);
        if (ftruncate(file, 0) != 0)
            bench::die("emptying the output file");

        // One thread against the loops by CPU time, the median of each round's ratio, so that a
        // round that the machine's load slowed as a whole counts once, not in one of the three
        // medians only; every thread against one by wall time.
        const double loop = subjects[0].median_cpu();
        const double by_hand = subjects[1].median_cpu();
        const double one = subjects[2].median_cpu();
        const auto ratio_to_one = [&](const Subject& subject) {
            std::vector<double> ratios;
            for (std::size_t round = 0; round < subject.timings.size(); ++round)
                ratios.push_back(subject.timings[round].cpu_seconds / subjects[2].timings[round].cpu_seconds);
            return bench::median(ratios);
        };
        const double one_wall = subjects[2].median_wall();
        const double all = subjects[3].median_wall();
        const double piped_one = subjects[4].median_wall();
        const double piped_all = subjects[5].median_wall();
        const double to_file_one = subjects[6].median_wall();
        const double to_file_all = subjects[7].median_wall();
        const double ceiling = every_processor * one_wall / subjects[8].median_wall();
        std::printf("| %s | %.0f | %.2f | %.3f | %.3f | %.1f | %.2f | %.3f | %.3f | %.1f | %.1f | %.3f | %.3f | %.1f "
                    "| %.3f | %.3f | %.1f | %.0f | %.0f | %.0f | %.0f |\n",
            name.c_str(), size, loop, by_hand, one, ratio_to_one(subjects[0]), ratio_to_one(subjects[1]), one_wall, all,
            one_wall / all, ceiling, piped_one, piped_all, piped_one / piped_all, to_file_one, to_file_all,
            to_file_one / to_file_all, size / one_wall, size / all, size / piped_all, size / subjects[9].median_wall());
        std::fflush(stdout);
    }
    return 0;
}
