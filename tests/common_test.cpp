/*
 * Runs the programs as child processes with chosen input, arguments and stream setups, then
 * compares what they print and, in many cases, their exit status with literal expectations. Tables
 * of input and expected text go through the helpers from run.h, while tests that need special
 * arguments or streams call run and inspect the out, err and status of its result. The tests share
 * no state, so they can run in any order. Between them they fix the exit statuses: 0 for help, 1
 * for a failed write and 2 for a bad argument.
 */
#include "run.h"

#include <gtest/gtest.h>

#include <string>

// What every program shares, shown through two of them: how numbers are read, how bad input is
// reported, the arguments, and the check of standard output.

TEST(Common, IntegersAreAnOptionalSignAndDigits)
{
    const std::string zeros(5000, '0');
    // Neither the sign nor leading zeros change the value: 5000 zeros and a 5 still give 5. The
    // program works on six digits, so 5 is 000005: five zeros move across first, then the 5 makes
    // 500000.
    expect_answers("digit_reverse", {
        {"+5\n", "5 | 0\n5 | 0\n5 | 0\n5 | 0\n5 | 0\n0 | 500000\n500000 \n"},
        {"-0\n", "0 | 0\n0 | 0\n0 | 0\n0 | 0\n0 | 0\n0 | 0\n0 \n"},
        {zeros + "5\n", "5 | 0\n5 | 0\n5 | 0\n5 | 0\n5 | 0\n0 | 500000\n500000 \n"},
    });
    // A token ends at a blank, which is why "- 5" is reported as "-" alone. The limits are those
    // of a 32-bit int: 2147483648 is one above the largest value and -2147483649 one below the
    // smallest, each with its own message.
    expect_errors("digit_reverse", {
        {"4.5", "number 1 of 1: expected an integer, got \"4.5\""},
        {"1e3", "number 1 of 1: expected an integer, got \"1e3\""},
        {"0x10", "number 1 of 1: expected an integer, got \"0x10\""},
        {"+", "number 1 of 1: expected an integer, got \"+\""},
        {"- 5", "number 1 of 1: expected an integer, got \"-\""},
        {"--5", "number 1 of 1: expected an integer, got \"--5\""},
        {"5-", "number 1 of 1: expected an integer, got \"5-\""},
        {"1,000", "number 1 of 1: expected an integer, got \"1,000\""},
        {"2147483648", "number 1 of 1: integer too large, got \"2147483648\""},
        {"+99999999999999999999", "number 1 of 1: integer too large, got \"+99999999999999999999\""},
        {"-2147483649", "number 1 of 1: integer too small, got \"-2147483649\""},
    });
}

TEST(Common, ReadingStopsAfterTheLastNumber)
{
    // Six numbers are enough here, so neither an out-of-range number nor bytes that are not text
    // may cause an error after the sixth.
    expect_answers("triangle_area", {
        {"0 0 4 0 0 3 garbage", "6.000\n"},
        {"0 0 4 0 0 3\n99999999999999 \x01\xff", "6.000\n"},
    });
}

TEST(Common, MessagesQuoteTheOffendingTextSafely)
{
    // The explicit length 12 keeps the text after the NUL byte; without it the string would end
    // after "1 2 ".
    const std::string nul("1 2 \0x 4 5 6", 12);
    // The final x makes this a malformed integer instead of one that is too large, so the form of
    // the whole token decides before its range does.
    const std::string long_token = "1 " + std::string(100000, '9') + "x";
    expect_errors("triangle_area", {
        {nul, "number 3 of 6: expected an integer, got \"\\x00x\""},
        {"1 \x1b[2J\x07", "number 2 of 6: expected an integer, got \"\\x1b[2J\\x07\""},
        {"1 \"\\", "number 2 of 6: expected an integer, got \"\\\"\\\\\""},
        {"1 caf\xc3\xa9 \xff\xfe", "number 2 of 6: expected an integer, got \"caf\\xc3\\xa9\""},
        {"1 \xff\xfe", "number 2 of 6: expected an integer, got \"\\xff\\xfe\""},
        {long_token, "number 2 of 6: expected an integer, got \"99999999999999999999999999999999\"... "
                     "(100001 bytes)"},
    });
}

TEST(Common, HelpPrintsTheUsageOnStandardOutput)
{
    for (const char* flag : {"-h", "--help"}) {
        SCOPED_TRACE(flag);
        const Result result = run("triangle_area", "", {.args = {flag}});
        // rfind with position 0 can match only at the start, so this is a prefix test.
        EXPECT_EQ(result.out.rfind("usage: triangle_area", 0), 0u) << result.out;
        EXPECT_NE(result.out.find("echo \"0 0 4 0 0 3\" | triangle_area"), std::string::npos);
        EXPECT_EQ(result.err, "");
        EXPECT_EQ(result.status, 0);
    }
}

TEST(Common, AnyOtherArgumentIsAUsageError)
{
    // The bad argument must come last in each list, because back() supplies the expected text. A
    // valid -h before it does not rescue the call, and numbers given as an argument are refused
    // too.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"-x"}, {"-h", "-x"}, {"--"}, {"0 0 4 0 0 3"}}) {
        const std::string bad = args.back();
        SCOPED_TRACE(bad);
        const Result result = run("triangle_area", "0 0 4 0 0 3\n", {.args = args});
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err.rfind("triangle_area: unexpected argument \"" + bad + "\"\nusage: triangle_area", 0),
                  0u)
            << result.err;
        EXPECT_EQ(result.status, 2);
    }
    const Result escaped = run("triangle_area", "", {.args = {"\x1b]0;title\x07"}});
    EXPECT_EQ(escaped.err.rfind("triangle_area: unexpected argument \"\\x1b]0;title\\x07\"\n", 0), 0u)
        << escaped.err;
}

TEST(Common, AFailedWriteIsAnError)
{
    const Result full = run("triangle_area", "0 0 4 0 0 3\n", {.stdout_to = Output::full});
    EXPECT_EQ(full.err, "triangle_area: cannot write standard output: No space left on device\n");
    EXPECT_EQ(full.status, 1);

    // Help text goes through the same check of output as answers do, so it cannot report success
    // when nothing was written.
    const Result help = run("digit_reverse", "", {.args = {"--help"}, .stdout_to = Output::full});
    EXPECT_EQ(help.err, "digit_reverse: cannot write standard output: No space left on device\n");
    EXPECT_EQ(help.status, 1);

    const Result closed = run("digit_reverse", "123456\n", {.stdout_to = Output::closed});
    EXPECT_EQ(closed.err, "digit_reverse: cannot write standard output: Bad file descriptor\n");
    EXPECT_EQ(closed.status, 1);
}

TEST(Common, AnUnreadableInputIsAnError)
{
    expect_error(run("triangle_area", "", {.stdin_closed = true}), "triangle_area",
                 "cannot read standard input: Bad file descriptor");
}

TEST(Common, EveryProgramAnswersWhileItsInputStaysOpen)
{
    // As at a terminal: the numbers have arrived, the input has not ended, and the answer must
    // come without waiting for more.
    const std::vector<std::pair<std::string, Case>> programs = {
        {"triangle_area", {"0 0 4 0 0 3\n", "6.000\n"}},
        {"segment_mirror", {"1 2 3 4\n", "1 -2 3 -4\n"}},
        {"point_move", {"1 2 3 4\n", "4 6\n"}},
        {"segment_rotate", {"1 2 3 4\n", "4 3 2 1\n"}},
        {"digit_reverse", {"123456\n", "23456 | 1\n3456 | 21\n456 | 321\n56 | 4321\n6 | 54321\n0 | 654321\n654321 \n"}},
        {"pair_swap", {"1 2\n", "2 1\n"}},
        {"temperature", {"37\n", "98.60\n36.67\n"}},
        {"minutes_clock", {"1500\n", "01:00\n"}},
        {"shopper", {"5 0\n", "4 76\n"}},
        {"monday", {"31 3\n", "5\n"}},
        {"scale_gap", {"100 1.5\n", "50\n"}},
        {"chime_count", {"1 12\n", "78\n"}},
    };
    // Each input ends in a newline, which shows that the last number is complete; without it, a
    // program could not rule out further digits while the input stays open.
    for (const auto& [program, c] : programs) {
        SCOPED_TRACE(program);
        const Streamed streamed = run_streamed(program, [&](int fd) { write_all(fd, c.input); }, true);
        expect_answer(streamed.result, c.expected);
    }
}
