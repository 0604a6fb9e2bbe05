#include "lines.h"
#include "programs.h"
#include "run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

// Batch mode: every line of the input is a problem of its own, and gets exactly what a separate
// run on that line alone would print.

namespace {

bool only_white_space(std::string_view line)
{
    return line.find_first_not_of(" \t\r\v\f") == std::string_view::npos;
}

// Checks one batch run of `lines` against a separate run of each line: the answers of the lines
// that have one, in order, on standard output; the message of each that has none, with its line
// number, on standard error; exit status 1 if any line failed.
void expect_same_as_separate_runs(std::string_view program, const std::vector<std::string>& lines)
{
    std::string input;
    for (const std::string& line : lines)
        input += line + "\n";
    const Result batch = run(program, input, {.args = {"-b"}});

    std::size_t out = 0;
    std::string expected_err;
    bool any_failed = false;
    const std::string prefix = std::string(program) + ": ";
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (only_white_space(lines[i]))
            continue;
        const Result alone = run(program, lines[i] + "\n");
        SCOPED_TRACE("line " + std::to_string(i + 1) + ": \"" + lines[i] + "\"");
        if (alone.status == 0) {
            ASSERT_EQ(batch.out.substr(out, alone.out.size()), alone.out);
            out += alone.out.size();
        } else {
            ASSERT_EQ(alone.status, 1) << alone.err;
            ASSERT_EQ(alone.out, "");
            ASSERT_EQ(alone.err.rfind(prefix, 0), 0u) << alone.err;
            any_failed = true;
            expected_err += prefix + "line " + std::to_string(i + 1) + ": " + alone.err.substr(prefix.size());
        }
    }
    EXPECT_EQ(batch.out.size(), out) << "more output than the separate runs";
    EXPECT_EQ(batch.err, expected_err);
    EXPECT_EQ(batch.status, any_failed ? 1 : 0);
}

// Lines per program for the property: a few thousand, each also run alone; under the sanitizers,
// where every start of a program costs milliseconds, fewer.
#ifdef SANITIZED
constexpr int property_lines = 400;
#else
constexpr int property_lines = 3000;
#endif

class Batch : public testing::TestWithParam<ProgramEntry> { };

std::string name_of(const testing::TestParamInfo<ProgramEntry>& info)
{
    return std::string(info.param.name);
}

} // namespace

TEST_P(Batch, EveryLineGetsWhatASeparateRunPrints)
{
    const ProgramEntry& program = GetParam();
    lines::Random random(std::hash<std::string_view>{}(program.name));
    std::vector<std::string> table;
    table.reserve(property_lines);
    for (int i = 0; i < property_lines; ++i)
        table.push_back(lines::any_line(program.reads, random));
    expect_same_as_separate_runs(program.name, table);
}

TEST_P(Batch, EachAnswerComesAsSoonAsItsLineIsComplete)
{
    // A caller that writes a line and waits for its answer before it writes the next.
    const ProgramEntry& program = GetParam();
    Coprocess coprocess(program.name, {"--batch"});
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(coprocess.send(std::string(program.input) + "\n"));
        ASSERT_EQ(coprocess.receive(program.output.size()), program.output) << "answer " << i + 1;
    }
    const Result rest = coprocess.finish();
    EXPECT_EQ(rest.out, "");
    EXPECT_EQ(rest.err, "");
    EXPECT_EQ(rest.status, 0);
}

INSTANTIATE_TEST_SUITE_P(AllPrograms, Batch, testing::ValuesIn(programs), name_of);

TEST(BatchMode, BadLinesAreReportedWithTheirNumberAndSkipped)
{
    const Result result = run("triangle_area",
        "0 0 4 0 0 3\n\n \t\n0 0 4.5 0 0 3\n0 0 1 0 0 1 and more\n1 2\r\n"
        "0 0 4 0 0 3",
        {.args = {"-b"}});
    EXPECT_EQ(result.out, "6.000\n0.500\n6.000\n");
    EXPECT_EQ(result.err,
        "triangle_area: line 4: number 3 of 6: expected an integer, got \"4.5\"\n"
        "triangle_area: line 6: input ended after 2 of 6 numbers\n");
    EXPECT_EQ(result.status, 1);

    expect_answer(run("pair_swap", "1 2\n\n3 4\n", {.args = {"--batch"}}), "2 1\n4 3\n");
    expect_answer(run("pair_swap", "", {.args = {"--batch"}}), "");
}

TEST(BatchMode, AResultOutOfRangeIsABadLine)
{
    const Result result = run("temperature", "37\n1193046464\n0\n", {.args = {"-b"}});
    EXPECT_EQ(result.out, "98.60\n36.67\n32.00\n0.00\n");
    EXPECT_EQ(result.err, "temperature: line 2: result out of range\n");
    EXPECT_EQ(result.status, 1);
}

TEST(BatchMode, AFailedWriteEndsTheRunAtOnce)
{
    // Ten thousand lines, a bad one in every hundred. Answers go out in blocks, so the lines
    // answered before the first block was written may have had their messages; but the failed
    // write is the last thing reported, and the lines after it are not read.
    std::string input;
    for (int i = 0; i < 10000; ++i)
        input += i % 100 == 99 ? "x\n" : "123456\n";
    const auto expect_stops_at_write = [](const Result& result, std::string_view failure) {
        EXPECT_EQ(result.status, 1);
        ASSERT_TRUE(result.err.ends_with(failure)) << result.err;
        const std::string before = result.err.substr(0, result.err.size() - failure.size());
        std::size_t messages = 0;
        for (std::size_t at = 0; (at = before.find("digit_reverse: line ", at)) != std::string::npos; ++at)
            ++messages;
        EXPECT_EQ(static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n')), messages) << before;
        EXPECT_LT(messages, 20u) << before;
    };
    expect_stops_at_write(run("digit_reverse", input, {.args = {"-b"}, .stdout_to = Output::full}),
        "digit_reverse: cannot write standard output: No space left on device\n");
    expect_stops_at_write(run("digit_reverse", input, {.args = {"-b"}, .stdout_to = Output::closed}),
        "digit_reverse: cannot write standard output: Bad file descriptor\n");

    // Nor does it read on: an input that never ends is left when the output has failed.
    int fds[2];
    ASSERT_EQ(pipe2(fds, O_CLOEXEC | O_NONBLOCK), 0);
    std::atomic<bool> done = false;
    std::thread endless([&] {
        while (!done)
            if (write(fds[1], input.data(), input.size()) < 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
    const Result endless_run =
        run("digit_reverse", "", {.args = {"-b"}, .stdin_fd = fds[0], .stdout_to = Output::full});
    done = true;
    endless.join();
    close(fds[0]);
    close(fds[1]);
    expect_stops_at_write(endless_run, "digit_reverse: cannot write standard output: No space left on device\n");
}

TEST(BatchMode, ANonBlockingOutputIsWaitedFor)
{
    // A reader slower than the program: writes find the pipe full, and are tried again when
    // there is room, not given up.
    std::string input;
    for (int i = 0; i < 20000; ++i)
        input += "-123\n";
    int fds[2];
    ASSERT_EQ(pipe2(fds, O_CLOEXEC | O_NONBLOCK), 0);
    std::string received;
    std::thread reader([&] {
        fcntl(fds[0], F_SETFL, 0);
        char block[4096];
        for (ssize_t n; (n = read(fds[0], block, sizeof block)) > 0;) {
            received.append(block, static_cast<std::size_t>(n));
            if (received.size() % 65536 < 4096)
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    });
    const Result result = run("digit_reverse", input, {.args = {"-b"}, .stdout_fd = fds[1]});
    close(fds[1]);
    reader.join();
    close(fds[0]);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(received.size(),
        20000u *
            std::string("-123 | 0\n-123 | 0\n-123 | 0\n-23 | -1000\n-3 | -21000\n"
                        "0 | -321000\n-321000 \n")
                .size());
}
