// Check benchmark: what --check costs beyond the runs of the candidate themselves. A plain loop
// spawns the candidate on each problem in turn, writes the problem to its input, reads its
// output and waits for it; the checker does the same with -j 1 and judges every answer. Both run
// on the same problems (PROGRAM --generate), in interleaved rounds, and the median wall times are
// printed with their ratio; then the checker with a run on every processor, in problems a second.
//
//     check PROGRAM CANDIDATE [PROBLEMS [ROUNDS]]

#include "bench/measure.h"
#include "cli/run/processors.h"

#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr const char* usage = "usage: check PROGRAM CANDIDATE [PROBLEMS [ROUNDS]]";

// The problems the checker will give, from the same seed, each a line with its newline.
std::vector<std::string> problems_of(const std::string& program, int count)
{
    char path[] = "/tmp/check-bench-XXXXXX";
    const int file = mkstemp(path);
    const int null = open("/dev/null", O_RDWR | O_CLOEXEC);
    if (file < 0 || null < 0)
        bench::die("a file for the problems");
    unlink(path);
    bench::run(program, {"--generate", std::to_string(count), "--seed", "1"}, null, file, 2);
    close(null);
    const std::string text = bench::contents(file);
    close(file);
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = text.find('\n', at);
        lines.push_back(text.substr(at, end - at + 1));
        at = end + 1;
    }
    return lines;
}

// The plain loop: spawn, write, read, wait, one problem after another.
double plain_loop(const std::string& candidate, const std::vector<std::string>& problems)
{
    char* argv[] = {const_cast<char*>(candidate.c_str()), nullptr};
    const auto start = std::chrono::steady_clock::now();
    for (const std::string& problem : problems) {
        int in[2];
        int out[2];
        if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0)
            bench::die("pipe");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], 0);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        pid_t child = -1;
        if (posix_spawnp(&child, argv[0], &actions, nullptr, argv, environ) != 0)
            bench::die("spawn");
        posix_spawn_file_actions_destroy(&actions);
        close(in[0]);
        close(out[1]);
        if (write(in[1], problem.data(), problem.size()) != static_cast<ssize_t>(problem.size()))
            bench::die("write");
        close(in[1]);
        char answer[4096];
        while (read(out[0], answer, sizeof answer) > 0) { }
        close(out[0]);
        int status = 0;
        waitpid(child, &status, 0);
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

int main(int argc, char* argv[])
{
    bench::expect_arguments(argc, 2, 4, usage);
    const std::string program = argv[1];
    const std::string candidate = argv[2];
    const int count = bench::count_argument(argc, argv, 3, "PROBLEMS", 2000, usage);
    const int rounds = bench::count_argument(argc, argv, 4, "ROUNDS", 5, usage);
    const std::vector<std::string> problems = problems_of(program, count);
    const std::string problem_count = std::to_string(count);
    const int null = open("/dev/null", O_RDWR | O_CLOEXEC);

    std::vector<double> loop;
    std::vector<double> checker;
    std::vector<double> everywhere;
    for (int round = 0; round < rounds; ++round) {
        // In turn, the order changed every round.
        for (int i = 0; i < 3; ++i) {
            switch ((i + round) % 3) {
            case 0:
                loop.push_back(plain_loop(candidate, problems));
                break;
            case 1:
                checker.push_back(bench::run(
                    program, {"--check", "-n", problem_count, "--seed", "1", "-j", "1", candidate}, null, null, 2)
                                      .wall_seconds);
                break;
            default:
                everywhere.push_back(
                    bench::run(program, {"--check", "-n", problem_count, "--seed", "1", candidate}, null, null, 2)
                        .wall_seconds);
            }
        }
    }
    const double loop_seconds = bench::median(loop);
    const double checker_seconds = bench::median(checker);
    const double everywhere_seconds = bench::median(everywhere);
    // As many as --check runs at once by default: those of the affinity mask, which taskset sets.
    std::printf("| problems | plain loop, s | --check -j 1, s | ratio | --check on %u processors, s | problems/s |\n",
        cli::detail::processors_allowed());
    std::printf("|---|---|---|---|---|---|\n");
    std::printf("| %d | %.3f | %.3f | %.2f | %.3f | %.0f |\n", count, loop_seconds, checker_seconds,
        checker_seconds / loop_seconds, everywhere_seconds, count / everywhere_seconds);
    return 0;
}
