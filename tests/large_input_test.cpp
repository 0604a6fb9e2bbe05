#include "run.h"

#include <gtest/gtest.h>

#include <string>

// Inputs of 256 MiB streamed through a pipe: a program answers or fails cleanly, and holds no
// more than a small buffer of them in memory.

namespace {

constexpr std::size_t mebibyte = 1 << 20;
constexpr std::size_t size = 256 * mebibyte;
constexpr long memory_limit_kib = 16 * 1024;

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

} // namespace

TEST(LargeInput, BlanksBeforeTheNumbers)
{
    const Streamed streamed =
        run_streamed("triangle_area", [](int fd) { feed(fd, " \t\n\r\v\f", size, "0 0 4 0 0 3\n"); });
    EXPECT_EQ(streamed.result.out, "6.000\n");
    EXPECT_EQ(streamed.result.err, "");
    EXPECT_EQ(streamed.result.status, 0);
    expect_small(streamed);
}

TEST(LargeInput, AnIntegerTokenOfLeadingZerosIsStillItsValue)
{
    const Streamed streamed = run_streamed("pair_swap", [](int fd) { feed(fd, "0", size, "7 1\n"); });
    EXPECT_EQ(streamed.result.out, "1 7\n");
    EXPECT_EQ(streamed.result.err, "");
    EXPECT_EQ(streamed.result.status, 0);
    expect_small(streamed);
}

TEST(LargeInput, AnIntegerTokenTooLargeIsShownShortened)
{
    const Streamed streamed = run_streamed("pair_swap", [](int fd) { feed(fd, "9", size, "\n1\n"); });
    EXPECT_EQ(streamed.result.out, "");
    EXPECT_EQ(streamed.result.err, "pair_swap: number 1 of 2: integer too large, got "
                                   "\"99999999999999999999999999999999\"... (268435456 bytes)\n");
    EXPECT_EQ(streamed.result.status, 1);
    expect_small(streamed);
}

TEST(LargeInput, AFactorOfManyDigitsIsRoundedFromAllOfThem)
{
    // 0.333... rounds to the float 0.33333334, and 3 times that rounds to 1; a last 5 after the
    // threes does not change it, and the gap is 3 - 1.
    const Streamed streamed = run_streamed("scale_gap", [](int fd) {
        write_all(fd, "3 0.");
        feed(fd, "3", size, "5\n");
    });
    EXPECT_EQ(streamed.result.out, "2\n");
    EXPECT_EQ(streamed.result.err, "");
    EXPECT_EQ(streamed.result.status, 0);
    expect_small(streamed);
}

TEST(LargeInput, ABadTokenIsReadToItsEndWithoutBeingKept)
{
    const Streamed streamed = run_streamed("scale_gap", [](int fd) {
        write_all(fd, "1 ");
        feed(fd, "x\x1b", size, "\n");
    });
    EXPECT_EQ(streamed.result.out, "");
    EXPECT_EQ(streamed.result.err, "scale_gap: number 2 of 2: expected a number, got "
                                   "\"x\\x1bx\\x1bx\\x1bx\\x1bx\\x1bx\\x1bx\\x1bx\\x1bx\\x1bx\\x1bx\\x1bx\\x1bx\\x1b"
                                   "x\\x1bx\\x1bx\\x1b\"... (268435456 bytes)\n");
    EXPECT_EQ(streamed.result.status, 1);
    expect_small(streamed);
}
