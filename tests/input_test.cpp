/*
 * Runs the built programs as separate processes on good and bad input and compares the whole
 * answer or error message. The first tests pass tables of input and expected text to shared
 * helpers; the later ones hand the program a descriptor they set up themselves: an endless device,
 * a closed input, a file shared by two runs, a pipe that is filled late. Together they fix where a
 * token ends, how much of it is read and quoted, and what is left unread.
 */
#include "tests/run.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/mman.h>
#include <thread>
#include <unistd.h>

// How every program reads its numbers and reports bad ones, shown through a few of them.

TEST(Input, IntegersAreAnOptionalSignAndDigits)
{
    // Leading zeros must not count towards the size of a number: 5000 of them before a 5 give the
    // same answer as "+5".
    const std::string zeros(5000, '0');
    expect_answers("digit_reverse",
        {
            {"+5\n", "5 | 0\n5 | 0\n5 | 0\n5 | 0\n5 | 0\n0 | 500000\n500000 \n"},
            {"-0\n", "0 | 0\n0 | 0\n0 | 0\n0 | 0\n0 | 0\n0 | 0\n0 \n"},
            {zeros + "5\n", "5 | 0\n5 | 0\n5 | 0\n5 | 0\n5 | 0\n0 | 500000\n500000 \n"},
            {"9", "9 | 0\n9 | 0\n9 | 0\n9 | 0\n9 | 0\n0 | 900000\n900000 \n"}, // the input ends in the number
        });
    // The range cases lie one past each end of a 32-bit int, 2147483647 and -2147483648. Bad form
    // wins over bad range: "2147483648x" is already too large at its last digit, yet the x makes
    // it no integer. In "- 5" the blank ends the token, so the sign alone is quoted.
    expect_errors("digit_reverse",
        {
            {"4.5", "number 1 of 1: expected an integer, got \"4.5\""},
            {"1e3", "number 1 of 1: expected an integer, got \"1e3\""},
            {"0x10", "number 1 of 1: expected an integer, got \"0x10\""},
            {"+", "number 1 of 1: expected an integer, got \"+\""},
            {"- 5", "number 1 of 1: expected an integer, got \"-\""},
            {"--5", "number 1 of 1: expected an integer, got \"--5\""},
            {"5-", "number 1 of 1: expected an integer, got \"5-\""},
            {"1,000", "number 1 of 1: expected an integer, got \"1,000\""},
            // the bytes on either side of the digits
            {"1/", "number 1 of 1: expected an integer, got \"1/\""},
            {"1:", "number 1 of 1: expected an integer, got \"1:\""},
            {"2147483648", "number 1 of 1: integer too large, got \"2147483648\""},
            {"+99999999999999999999", "number 1 of 1: integer too large, got \"+99999999999999999999\""},
            {"-2147483649", "number 1 of 1: integer too small, got \"-2147483649\""},
            {"-99999999999999999999", "number 1 of 1: integer too small, got \"-99999999999999999999\""},
            {"2147483648x", "number 1 of 1: expected an integer, got \"2147483648x\""},
        });
}

TEST(Input, ReadingStopsAfterTheLastNumber)
{
    // Six integers make the triangle, 4 * 3 / 2 = 6. What follows would be an error if it were
    // read as a number, whether on the same line or the next.
    expect_answers("triangle_area",
        {
            {"0 0 4 0 0 3 garbage", "6.000\n"},
            {"0 0 4 0 0 3\n99999999999999 \x01\xff", "6.000\n"},
        });
}

TEST(Input, MessagesQuoteTheOffendingTextSafely)
{
    // The length is given because a string built from the literal alone would end at the NUL,
    // after 4 of the 12 bytes.
    const std::string nul("1 2 \0x 4 5 6", 12);
    // The expected texts are raw strings, so \x00 there is four printed characters. Valid UTF-8,
    // as in caf\xc3\xa9, is quoted unchanged, while bytes that form none are escaped one by one.
    expect_errors("triangle_area",
        {
            {nul, R"(number 3 of 6: expected an integer, got "\x00x")"},
            {"1 \x1b[2J\x07", R"(number 2 of 6: expected an integer, got "\x1b[2J\x07")"},
            {R"(1 "\)", R"(number 2 of 6: expected an integer, got "\"\\")"},
            {"1 caf\xc3\xa9 \xff\xfe", R"(number 2 of 6: expected an integer, got "caf\xc3\xa9")"},
            {"1 \xff\xfe", R"(number 2 of 6: expected an integer, got "\xff\xfe")"},
            // the bytes on either side of printable ASCII
            {"1 ~\x7f\x1f", R"(number 2 of 6: expected an integer, got "~\x7f\x1f")"},
        });
}

TEST(Input, ALongTokenIsShownShortenedWithItsLength)
{
    // A token that may still become a number is read to its end; one that cannot is read no
    // further than a message shows of it.
    const std::string zeros(100000, '0');
    const std::string nines(100000, '9');
    // A message shows at most 32 bytes, and the 33rd tells that there are more: 32 x's are quoted
    // whole, 33 are cut. Zeros may still lead to a valid number, so the bad byte is found at
    // 100001; the nines are beyond any int long before that, and reading stops at 33.
    expect_errors("triangle_area",
        {
            {"1 " + zeros + "x",
                "number 2 of 6: expected an integer, got \"" + zeros.substr(0, 32) +
                    "\"... (stopped after 100001 bytes)"},
            {"1 " + zeros + "-",
                "number 2 of 6: expected an integer, got \"" + zeros.substr(0, 32) +
                    "\"... (stopped after 100001 bytes)"},
            {"1 " + nines,
                "number 2 of 6: integer too large, got \"" + nines.substr(0, 32) + "\"... (stopped after 33 bytes)"},
            {"1 " + std::string(32, 'x') + " 1",
                "number 2 of 6: expected an integer, got \"" + std::string(32, 'x') + "\""},
            {"1 " + std::string(33, 'x'),
                "number 2 of 6: expected an integer, got \"" + std::string(32, 'x') + "\"... (stopped after 33 bytes)"},
        });
    // The second number here may have an exponent, which could still bring a long row of digits
    // into range, so the nines are read to the end. Hence the plain "100001 bytes", without
    // "stopped after".
    expect_errors("scale_gap",
        {
            {"1 " + zeros + "x",
                "number 2 of 2: expected a number, got \"" + zeros.substr(0, 32) +
                    "\"... (stopped after 100001 bytes)"},
            {"1 " + nines + "e",
                "number 2 of 2: expected a number, got \"" + nines.substr(0, 32) + "\"... (100001 bytes)"},
        });
}

TEST(Input, AHopelessTokenEndsTheRunAtOnce)
{
    // /dev/zero never ends: the run must end as soon as its first token cannot be a number.
    const int zero = open("/dev/zero", O_RDONLY | O_CLOEXEC);
    ASSERT_GE(zero, 0);
    // The limit counts bytes of input, not characters shown: 32 NULs take 128 characters in the
    // message.
    const std::string nuls = "\"" + repeated("\\x00", 32) + "\"... (stopped after 33 bytes)";
    expect_error(run("triangle_area", "", {.stdin_fd = zero}), "triangle_area",
        "number 1 of 6: expected an integer, got " + nuls);
    expect_error(
        run("scale_gap", "", {.stdin_fd = zero}), "scale_gap", "number 1 of 2: expected an integer, got " + nuls);
    close(zero);

    // Nor does an input pipe that stays open: a factor whose exponent is past any float is done.
    const Streamed streamed = run_streamed(
        "scale_gap", [](int fd) { write_all(fd, "1 1e" + std::string(100, '9')); }, true);
    // The 32 bytes shown are "1e" and 30 of the 100 nines. Unlike digits before an exponent, more
    // digits in it cannot bring the number back into range, so there is no need to wait for the
    // token's end.
    expect_error(streamed.result, "scale_gap",
        "number 2 of 2: number too large for single precision, got \"1e999999999999999999999999999999\"... "
        "(stopped after 33 bytes)");
}

TEST(Input, AnUnreadableInputIsAnError)
{
    // A failed read must be told apart from an empty input, which would be a missing number
    // instead.
    expect_error(run("triangle_area", "", {.stdin_closed = true}), "triangle_area",
        "cannot read standard input: Bad file descriptor");
}

TEST(Input, ASeekableInputIsLeftJustAfterTheLastByteUsed)
{
    // As { pair_swap; pair_swap; } < file: the second run reads what the first left.
    struct Twice {
        std::string input;
        std::string first;
        std::string second;
    };
    // The second case has all four numbers on one line, so the first run may not use up the rest
    // of its line. In the third the first run fails at x and prints no answer, yet the next run
    // starts after the x.
    for (const auto& [input, first, second] :
        {Twice{"1 2\n3 4\n", "2 1\n", "4 3\n"}, Twice{"1 2 3 4", "2 1\n", "4 3\n"}, Twice{"1 x\n3 4\n", "", "4 3\n"},
            Twice{"1\t2\n\n\n3 4", "2 1\n", "4 3\n"}}) {
        SCOPED_TRACE(input);
        // Both runs get the same open file, and so share its offset; that is how the second learns
        // where the first stopped.
        const int file = memfd_create("input", MFD_CLOEXEC);
        ASSERT_TRUE(write_all(file, input));
        // Writing left the offset at the end, where the first run would find nothing to read.
        lseek(file, 0, SEEK_SET);
        const Result one = run("pair_swap", "", {.stdin_fd = file});
        EXPECT_EQ(one.out, first);
        const Result two = run("pair_swap", "", {.stdin_fd = file});
        EXPECT_EQ(two.out, second);
        EXPECT_EQ(two.err, "");
        close(file);
    }
}

TEST(Input, ANonBlockingInputIsWaitedFor)
{
    int fds[2];
    // With O_NONBLOCK a read from the empty pipe fails with EAGAIN instead of waiting, which the
    // program must not take for an error or the end of the input.
    ASSERT_EQ(pipe2(fds, O_CLOEXEC | O_NONBLOCK), 0);
    // The writes need a thread of their own, as this one is held up in run() until the program
    // ends. The second pause falls between the third and fourth numbers, so the program has to
    // wait in mid-input too.
    std::thread late([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        write_all(fds[1], "0 0 4 ");
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        write_all(fds[1], "0 0 3\n");
        close(fds[1]);
    });
    const Result result = run("triangle_area", "", {.stdin_fd = fds[0]});
    // Joined before the read end is closed, since a write to a pipe without a reader would raise
    // SIGPIPE in the test itself.
    late.join();
    close(fds[0]);
    expect_answer(result, "6.000\n");
}
