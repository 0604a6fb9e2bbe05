/*
 * Checks three small arithmetic programs against worked answers: a division into items and change,
 * a count of Mondays and a sum of consecutive hours. The rows cover negative numbers, spans that
 * are empty and sums that need more than 32 bits. Errors are expected for bad input and for a
 * final result that does not fit an int.
 */
#include "tests/run.h"

#include <gtest/gtest.h>

#include <string>

// shopper, monday and chime_count: two ints in, whole numbers out.

TEST(Shopper, CountsItemsAndChange)
{
    // The sum is 100 * first + second, divided by 106: 5 0 gives 500 = 4 * 106 + 76.
    expect_answers("shopper",
        {
            {"10 60\n", "10 0\n"},
            {"5 0\n", "4 76\n"},
            {"1 5\n", "0 105\n"}, // 105 hundredths buy nothing
            {"0 0\n", "0 0\n"},
            {"0 212\n", "2 0\n"},   // the hundredths are not limited to 0..99
            {"-1 0\n", "0 -100\n"}, // a negative sum keeps its sign in the change
            {"1 -6\n", "0 94\n"},
        });
}

TEST(Shopper, SumsBeyondTheRangeOfIntStillHaveAnAnswer)
{
    expect_answers("shopper",
        {
            // 216895848347 = 106 * 2046187248 + 59
            {"2147483647 2147483647\n", "2046187248 59\n"},
            // -216895848448 = 106 * -2046187249 - 54
            {"-2147483648 -2147483648\n", "-2046187249 -54\n"},
            // 2147483700 = 106 * 20259280 + 20
            {"21474837 0\n", "20259280 20\n"},
        });
    expect_errors("shopper", {{"10\n", "input ended after 1 of 2 numbers"}});
}

TEST(Monday, CountsTheMondaysUpToTheLastDay)
{
    // The count is (last - first) / 7 + 1: 30 7 gives 23 / 7 = 3, plus 1.
    expect_answers("monday",
        {
            {"31 3\n", "5\n"},                                                         // 3, 10, 17, 24, 31
            {"30 7\n", "4\n"}, {"28 1\n", "4\n"}, {"3 3\n", "1\n"}, {"3 31\n", "0\n"}, // the last day comes first
            {"2147483647 -2147483648\n", "613566757\n"},                               // (2^32 - 1) / 7 + 1
        });
}

TEST(Monday, AMondayAfterTheLastDayLeavesNone)
{
    // That formula alone will not do here: 1 2 would give -1 / 7 + 1 = 1, and 1 20 would give -1.
    expect_answers("monday",
        {
            {"1 10\n", "0\n"},
            {"1 20\n", "0\n"},
            {"1 2\n", "0\n"}, // less than a week after the last day
            {"-2147483648 2147483647\n", "0\n"},
        });
    expect_errors("monday", {{"31 three\n", "number 2 of 2: expected an integer, got \"three\""}});
}

TEST(ChimeCount, SumsTheHours)
{
    // The sum is (first + last) * (last - first + 1) / 2: -3 1 gives -2 * 5 / 2 = -5.
    expect_answers("chime_count",
        {
            {"1 12\n", "78\n"},
            {"1 24\n", "300\n"},
            {"3 3\n", "3\n"},
            {"1 2\n", "3\n"},
            {"0 0\n", "0\n"},
            {"-3 1\n", "-5\n"}, // negative hours are summed as numbers
            {"-65535 -1\n", "-2147450880\n"},
        });
}

TEST(ChimeCount, AFirstHourAfterTheLastHasNoStrokes)
{
    // For 5 3 the formula would give 8 * -1 / 2 = -4, so an empty span needs a case of its own.
    expect_answers("chime_count",
        {
            {"2 1\n", "0\n"},
            {"5 3\n", "0\n"},
            {"2147483647 -2147483648\n", "0\n"},
        });
}

TEST(ChimeCount, TheProductIsExactAndOnlyTheSumMustFit)
{
    expect_answers("chime_count",
        {
            {"1 65535\n", "2147450880\n"},                 // 65536 * 65535 overflows 32 bits
            {"-2147483648 2147483647\n", "-2147483648\n"}, // -1 * 2^32 / 2
            {"-2147483648 -2147483648\n", "-2147483648\n"},
            {"2147483647 2147483647\n", "2147483647\n"},
        });
    expect_errors("chime_count",
        {
            {"1 65536\n", "result out of range"},   // 2147516416
            {"-65536 -1\n", "result out of range"}, // -2147516416
            {"0 2147483647\n", "result out of range"},
            {"-2147483648 0\n", "result out of range"},
        });
}
