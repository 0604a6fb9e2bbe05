#include "tests/run.h"

#include <gtest/gtest.h>

#include <string>

// Inputs of 256 MiB streamed through a pipe: a program answers or fails cleanly, and holds no
// more than a small buffer of them in memory.

namespace {

constexpr std::size_t mebibyte = 1 << 20;
constexpr std::size_t size = 256 * mebibyte;
constexpr long memory_limit_kib = 16L * 1024;

// Writes `count` bytes of `pattern` repeated, then `tail`.
void feed(int fd, std::string_view pattern, std::size_t count, std::string_view tail)
{
    std::string block;
    while (block.size() < mebibyte)
        block += pattern;
    block.resize(mebibyte);
    for (std::size_t written = 0; written < count; written += mebibyte)
        if (!write_all(fd, block))
            return;
    write_all(fd, tail);
}

void expect_small(const Streamed& streamed)
{
#ifndef SANITIZED // the sanitizers' own bookkeeping outweighs the program's
    EXPECT_LT(streamed.peak_kib, memory_limit_kib);
#endif
    testing::Test::RecordProperty("peak_kib", static_cast<int>(streamed.peak_kib));
}

void expect_answer(const Streamed& streamed, const std::string& out)
{
    expect_answer(streamed.result, out);
    expect_small(streamed);
}

void expect_error(const Streamed& streamed, std::string_view program, const std::string& message)
{
    expect_error(streamed.result, program, message);
    expect_small(streamed);
}

} // namespace

TEST(LargeInput, BlanksBeforeTheNumbers)
{
    const Streamed streamed =
        run_streamed("triangle_area", [](int fd) { feed(fd, " \t\n\r\v\f", size, "0 0 4 0 0 3\n"); });
    expect_answer(streamed, "6.000\n");
}

TEST(LargeInput, AnIntegerTokenOfLeadingZerosIsStillItsValue)
{
    const Streamed streamed = run_streamed("pair_swap", [](int fd) { feed(fd, "0", size, "7 1\n"); });
    expect_answer(streamed, "1 7\n");
}

TEST(LargeInput, AnIntegerTokenTooLargeIsNotReadToItsEnd)
{
    const Streamed streamed = run_streamed("pair_swap", [](int fd) { feed(fd, "9", size, "\n1\n"); });
    expect_error(streamed, "pair_swap",
        "number 1 of 2: integer too large, got \"99999999999999999999999999999999\"... (stopped after 33 bytes)");
}

TEST(LargeInput, AFactorIsRoundedFromAllOfItsDigits)
{
    // 1 + 2^-24 lies halfway between the floats 1 and 1 + 2^-23, and a tie rounds to 1. A last 1
    // after 256 MiB of zeros puts the factor above halfway: it rounds up, and 2^24 scales to
    // 2^24 + 2.
    const Streamed streamed = run_streamed("scale_gap", [](int fd) {
        write_all(fd, "16777216 1.000000059604644775390625");
        feed(fd, "0", size, "1\n");
    });
    expect_answer(streamed, "2\n");
}

TEST(LargeInput, ATokenThatMayStillBeANumberIsReadToItsEnd)
{
    // 256 MiB of digits, then a byte that makes them no number.
    const Streamed streamed = run_streamed("scale_gap", [](int fd) {
        write_all(fd, "1 ");
        feed(fd, "5", size, "x\n");
    });
    expect_error(streamed, "scale_gap",
        "number 2 of 2: expected a number, got \"55555555555555555555555555555555\"... "
        "(stopped after 268435457 bytes)");
}

TEST(LargeInput, BatchModeHoldsNoLineInMemory)
{
    // A 64 MiB line: one number, blanks, then the rest of the problem and trailing text.
    const Streamed one_line = run_streamed("pair_swap",
        [](int fd) {
            write_all(fd, "1 ");
            feed(fd, " ", 64 * mebibyte, "2 " + std::string(1000, 'x'));
            feed(fd, "y", 64 * mebibyte, "\n3 4\n");
        },
        false, {"-b"});
    expect_answer(one_line, "2 1\n4 3\n");

    // A million lines, every tenth of them bad.
    const Streamed many = run_streamed("monday",
        [](int fd) {
            std::string block;
            for (int i = 0; i < 1000; ++i)
                block += i % 10 == 9 ? "31 x\n" : "31 3\n";
            for (int i = 0; i < 1000; ++i)
                write_all(fd, block);
        },
        false, {"-b"});
    EXPECT_EQ(many.result.out.size(), 900000u * 2);
    EXPECT_EQ(many.result.err.rfind("monday: line 10: number 2 of 2: expected an integer, got \"x\"\n", 0), 0u);
    EXPECT_EQ(many.result.status, 1);
    expect_small(many);
}

TEST(LargeInput, BatchModeOnThreadsHoldsAFewBlocksAtTheMost)
{
    // 256 MiB of lines in bulk, answered on threads, as many as asked for and the most there
    // may be: the blocks in flight are bounded, not the input. digit_reverse prints eight times
    // what it reads, triangle_area a sixth. (Each pattern divides a mebibyte, so that no line is
    // cut where feed repeats it.)
    for (const auto& [program, lines] : {std::pair<std::string, std::string>{"digit_reverse", "123456 \n-7     \n"},
             {"triangle_area", "0 0 4 0 0 3    \n-2147483648 7 2147483647 -5 12 1000000 \n       \n"}}) {
        ASSERT_EQ(mebibyte % lines.size(), 0U);
        const std::string& pattern = lines; // a binding, which a lambda cannot capture in C++20
        for (const char* jobs : {"15", "1024"}) {
            SCOPED_TRACE(program + " -j " + jobs);
            const Streamed streamed = run_streamed(
                program, [&](int fd) { feed(fd, pattern, size, ""); }, false, {"-b", "-j", jobs}, Output::discarded);
            EXPECT_EQ(streamed.result.err, "");
            EXPECT_EQ(streamed.result.status, 0);
            expect_small(streamed);
        }
    }
}
