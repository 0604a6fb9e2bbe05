#include "generated/programs.h"
#include "tests/run.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

// --check runs a candidate solution on generated problems and judges it; --generate prints the
// problems. The candidates are plain C programs in tests/check: solutions written straight from
// each exercise's steps, and solutions with one mistake each.

namespace {

std::string candidate(std::string_view path)
{
    return std::string(CANDIDATE_DIR) + "/" + std::string(path);
}

// How many problems a solution must pass: 10,000 in the test build, fewer in the builds that
// run the same tests again (under the sanitizers every expected answer costs far more).
constexpr int solution_problems = SOLUTION_PROBLEMS;

// The input line of a report's block that begins with `title`, or "".
std::string input_after(const std::string& report, const std::string& title)
{
    const std::size_t block = report.find(title);
    if (block == std::string::npos)
        return "";
    const std::string marker = "  input:    ";
    const std::size_t start = report.find(marker, block) + marker.size();
    return report.substr(start, report.find('\n', start) - start);
}

// The report with its filled lines joined again, for finding a sentence that may be filled.
std::string unfilled(std::string text)
{
    for (std::size_t at = 0; (at = text.find("\n  ", at)) != std::string::npos;)
        text.replace(at, 3, " ");
    return text;
}

std::string last_line(const std::string& text)
{
    const std::size_t start = text.rfind('\n', text.size() - 2);
    return text.substr(start == std::string::npos ? 0 : start + 1);
}

class Solution : public testing::TestWithParam<ListedProgram> { };

} // namespace

TEST_P(Solution, StraightFromTheExercisePassesEveryProblem)
{
    const std::string name(GetParam().name);
    const std::string count = std::to_string(solution_problems);
    const Result result =
        run(name, "", {.args = {"--check", "-n", count, "--seed", "1", candidate("solutions/" + name)}});
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.status, 0) << result.out;
    EXPECT_EQ(result.out,
        name + " --check: " + count + " problems, seed 1\n\n" + count +
            " passed, 0 failed; to repeat this check: --seed 1\n");

    // And so does the program itself.
    const Result itself = run(name, "", {.args = {"--check", "-n", "300", program_path(name)}});
    EXPECT_EQ(itself.status, 0) << itself.out;
    EXPECT_NE(itself.out.find("\n300 passed, 0 failed"), std::string::npos) << itself.out;
}

TEST_P(Solution, GeneratesProblemsAsTypedAndTheSameFromTheSameSeed)
{
    const ListedProgram& program = GetParam();
    const Result generated = run(program.name, "", {.args = {"--generate", "500", "--seed", "4"}});
    ASSERT_EQ(generated.status, 0) << generated.err;
    EXPECT_EQ(generated.err, "");
    // The example first, then lines of the program's numbers, one blank between each two.
    EXPECT_EQ(generated.out.substr(0, generated.out.find('\n')), program.input);
    std::size_t lines = 0;
    for (std::size_t at = 0; at < generated.out.size(); ++lines) {
        const std::size_t end = generated.out.find('\n', at);
        const std::string line = generated.out.substr(at, end - at);
        EXPECT_EQ(static_cast<std::size_t>(std::count(line.begin(), line.end(), ' ')), program.kinds.size() - 1)
            << line;
        EXPECT_FALSE(line.empty() || line.front() == ' ' || line.back() == ' ' || line.find("  ") != line.npos) << line;
        at = end + 1;
    }
    EXPECT_EQ(lines, 500u);
    EXPECT_EQ(run(program.name, "", {.args = {"--generate", "500", "--seed", "4"}}).out, generated.out);
    EXPECT_NE(run(program.name, "", {.args = {"--generate", "500", "--seed", "5"}}).out, generated.out);
    // Every one of them has an answer.
    const Result answered = run(program.name, generated.out, {.args = {"-b"}});
    EXPECT_EQ(answered.err, "");
    EXPECT_EQ(answered.status, 0);
}

INSTANTIATE_TEST_SUITE_P(AllPrograms, Solution, testing::ValuesIn(programs), program_name);

TEST(Check, FindsEachMistakeShrinksItAndNamesIt)
{
    struct Mistake {
        std::string program;
        std::string candidate;
        std::string failure;  // as the report names it
        std::string hint;     // what the likely mistake says, or "" for none
        std::string simplest; // the simplest failing problem, checked by hand, or "" not to check
    };
    const std::vector<Mistake> mistakes = {
        {"triangle_area", "triangle_area_double", "wrong answer", "computes in double instead of float", ""},
        {"triangle_area", "triangle_area_paired_factors", "wrong answer",
            "multiplies Heron's product as two pairs, s(s - ab) times (s - bc)(s - ac)", ""},
        {"triangle_area", "triangle_area_two_decimals", "wrong answer", "prints two decimals instead of three", ""},
        {"temperature", "temperature_double", "wrong answer", "computes in double instead of float", ""},
        {"temperature", "temperature_times_1_8", "wrong answer",
            "multiplies by 9/5 as one factor, 1.8, instead of by 9 and then dividing by 5", ""},
        {"temperature", "temperature_round_nearest", "wrong answer",
            "rounds the Fahrenheit value to the nearest whole degree instead of cutting it toward zero", "1"},
        {"temperature", "temperature_one_decimal", "wrong answer", "prints one decimal instead of two", "0"},
        {"scale_gap", "scale_gap_double", "wrong answer",
            "reads the factor into a double and multiplies in double instead of float", ""},
        {"scale_gap", "scale_gap_round_nearest", "wrong answer",
            "rounds the product to the nearest integer instead of cutting it toward zero", ""},
        // -1 hundredths: the floor of -1 / 106 is -1, which leaves 105.
        {"shopper", "shopper_floor_division", "wrong answer",
            "divides rounding down (floor, as Python's // and %) instead of toward zero", ""},
        // (0 + 1) * (1 - 0) / 2 is 0, where the one hour 1 strikes once.
        {"chime_count", "chime_count_hours_minus_one", "wrong answer", "counts b - a hours instead of b - a + 1",
            "0 1"},
        // 1440 minutes is the first count whose hour, counted from 1, is 24.
        {"minutes_clock", "minutes_clock_24_00", "wrong answer",
            "counts the hours from 1 to 24, printing 24:00 instead of 00:00 at the turn of a day", "1440"},
        {"segment_rotate", "segment_rotate_no_newline", "wrong answer", "prints no newline after its last line", ""},
        {"point_move", "point_move_trailing_blank", "wrong answer", "ends its lines with a blank before the newline",
            ""},
        {"pair_swap", "pair_swap_crash_on_zero", "killed by SIGSEGV", "", "0 0"},
        {"monday", "monday_exit_3_on_same_day", "exit status 3", "", "0 0"},
        {"digit_reverse", "digit_reverse_endless_on_negative", "too much output (more than 64 KiB)", "", "-1"},
        {"segment_mirror", "segment_mirror_sleep_on_negative", "timed out after 0.3 s", "", "-1 0 0 0"},
        // Its answers are wrong from noon on, each in its own way, and no mistake known prints them.
        {"minutes_clock", "minutes_clock_twelve_hour_clock", "wrong answer", "", "720"},
    };
    for (const Mistake& mistake : mistakes) {
        SCOPED_TRACE(mistake.candidate);
        const std::string path = candidate("mistakes/" + mistake.candidate);
        const Result result = run(mistake.program, "",
            {.args = {"--check", "-n", "300", "--seed", "3", "--timeout", "0.3", "-j", "8", path}});
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.err, "");
        EXPECT_NE(result.out.find("\nproblem "), std::string::npos) << result.out;
        EXPECT_NE(result.out.find(": " + mistake.failure + "\n"), std::string::npos) << result.out;
        const std::string hint = "Likely mistake: every answer it printed is what a solution prints that ";
        if (mistake.hint.empty()) {
            EXPECT_EQ(result.out.find("Likely mistake"), std::string::npos) << result.out;
        } else {
            EXPECT_NE(unfilled(result.out).find(hint + mistake.hint + ".\n"), std::string::npos) << result.out;
        }
        EXPECT_TRUE(last_line(result.out).ends_with(" failed; to repeat this check: --seed 3\n")) << result.out;

        // The simplest problem shown really fails: run alone, the candidate does not print what
        // the program prints, or does not end well.
        std::string simplest = input_after(result.out, "the simplest problem found that fails the same way: ");
        if (simplest.empty())
            simplest = input_after(result.out, "\nproblem ");
        if (!mistake.simplest.empty()) {
            EXPECT_EQ(simplest, mistake.simplest);
        }
        if (mistake.failure.starts_with("wrong answer") || mistake.failure.starts_with("killed") ||
            mistake.failure.starts_with("exit")) {
            const Result alone = run(path, simplest + "\n");
            const Result right = run(mistake.program, simplest + "\n");
            EXPECT_TRUE(alone.out != right.out || alone.status != 0) << simplest;
        }
    }
}

TEST(Check, ANeverReadingCandidateIsToldSoAndCannotKillTheChecker)
{
    // It exits before its input is written, which then fails with EPIPE, not SIGPIPE.
    const Result result = run("chime_count", "",
        {.args = {"--check", "-n", "200", "--seed", "2", candidate("mistakes/chime_count_never_reads")}});
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(unfilled(result.out)
                  .find("Likely mistake: it printed the same answer to every problem: does it read "
                        "its standard input?\n"),
        std::string::npos)
        << result.out;
}

TEST(Check, ACandidateThatPrintsNothingOnStandardOutputIsToldSoAndWhatItWroteOnStandardError)
{
    // Not that it prints the same answer to every problem: it prints none.
    const std::vector<std::pair<std::string, std::string>> candidates = {
        // Its answer to the first problem, the example 1 2, on standard error.
        {candidate("mistakes/pair_swap_answer_on_stderr"),
            R"(it printed nothing on standard output, and on standard error "2 1\n" to problem 1.)"},
        {"true", "it printed nothing on standard output or standard error."},
    };
    for (const auto& [command, hint] : candidates) {
        SCOPED_TRACE(command);
        const Result result = run("pair_swap", "", {.args = {"--check", "-n", "50", "-j", "8", command}});
        EXPECT_EQ(result.status, 1);
        EXPECT_NE(result.out.find(": no output\n"), std::string::npos) << result.out;
        const std::string report = unfilled(result.out);
        EXPECT_NE(report.find("\nLikely mistake: " + hint + "\n"), std::string::npos) << result.out;
        EXPECT_EQ(report.find("Likely mistake", report.find("Likely mistake") + 1), std::string::npos) << result.out;
    }
}

TEST(Check, TheReportIsTheSameWhateverRunsAtOnce)
{
    const std::vector<std::string> check = {
        "--check", "-n", "400", "--seed", "5", "-j", "1", candidate("mistakes/triangle_area_double")};
    const Result alone = run("triangle_area", "", {.args = check});
    std::vector<std::string> parallel = check;
    parallel[6] = "8";
    const Result eight = run("triangle_area", "", {.args = parallel});
    EXPECT_EQ(alone.status, 1);
    EXPECT_EQ(eight.out, alone.out);
}

TEST(Check, ACommandThatCannotBeStartedIsNamedWithWhyAndExit2)
{
    for (const auto& [command, reason] :
        {std::pair<std::string, std::string>{"no_such_command_xyz", "No such file or directory"},
            {"/tmp", "Permission denied"}}) {
        const Result result = run("pair_swap", "", {.args = {"--check", command}});
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(
            result.err, std::string("pair_swap: cannot run \"").append(command).append("\": ").append(reason) + "\n");
        EXPECT_EQ(result.status, 2);
    }
}

TEST(Check, TheRepeatLineQuotesTheCommandWithNothingRawForTheTerminal)
{
    // A candidate whose file name holds an escape sequence and a quote, and an argument with a
    // newline.
    char folder[] = "/tmp/check-repeat-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string name = std::string(folder) + "/it's\x1b[2J";
    std::filesystem::create_symlink(candidate("mistakes/chime_count_hours_minus_one"), name);
    const Result result = run("chime_count", "", {.args = {"--check", "-n", "20", "--seed", "1", name, "a\nb"}});
    std::filesystem::remove_all(folder);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out.find('\x1b'), std::string::npos) << result.out;
    const std::string repeat = " | $'" + std::string(folder) + "/it\\'s\\x1b[2J' $'a\\x0ab'\n";
    EXPECT_NE(result.out.find("  repeat:   echo 1 12" + repeat), std::string::npos) << result.out;
}

TEST(Check, TheCommandIsFoundOnPathAndGetsItsOwnArguments)
{
    // Options after COMMAND are its own: here the shell's, which runs the solution.
    const std::string script = "exec \"$0\"";
    const Result result = run("pair_swap", "",
        {.args = {"--check", "-n", "50", "--", "sh", "-c", script, candidate("solutions/pair_swap"), "--seed"}});
    EXPECT_EQ(result.status, 0) << result.out << result.err;
}

TEST(Check, NoDescriptorOfTheCheckerReachesTheCommand)
{
    // The checker itself is given one more open descriptor, as a shell may leave it.
    const int inherited = fcntl(2, F_DUPFD, 10);
    ASSERT_GE(inherited, 0);
    const Result result = run("pair_swap", "", {.args = {"--check", "-n", "50", candidate("pair_swap_descriptors")}});
    close(inherited);
    EXPECT_EQ(result.status, 0) << result.out;
}

namespace {

// The processes running `path`, by their command line.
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

} // namespace

TEST(Check, AnInterruptStopsEveryRunOfTheCommand)
{
    // A copy of its own, so that no other test's runs of the same candidate are counted.
    char folder[] = "/tmp/check-interrupt-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string sleeper = std::string(folder) + "/sleeper";
    std::filesystem::copy_file(candidate("mistakes/segment_mirror_sleep_on_negative"), sleeper);
    Coprocess checker("segment_mirror", {"--check", "-n", "100", "--timeout", "30", "-j", "4", sleeper});
    // Runs that sleep for ten seconds are going.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (processes_running(sleeper) < 2 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_GE(processes_running(sleeper), 2);
    checker.signal(SIGINT);
    const Result result = checker.finish();
    EXPECT_EQ(result.status, 128 + SIGINT);
    EXPECT_EQ(result.err, "segment_mirror: interrupted; every run of the command has been stopped\n");
    EXPECT_EQ(processes_running(sleeper), 0);
    std::filesystem::remove_all(folder);
}
