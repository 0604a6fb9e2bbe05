/*
 * Runs the minutes_clock program on counts of minutes, positive, negative and malformed, and
 * compares the printed HH:MM or the error message; the edges are the hour, the day and the int
 * limits.
 */
#include "tests/run.h"

#include <gtest/gtest.h>

TEST(MinutesClock, PrintsTheTimeOfDay)
{
    expect_answers("minutes_clock",
        {
            {"0\n", "00:00\n"}, {"59\n", "00:59\n"}, {"60\n", "01:00\n"}, {"61\n", "01:01\n"}, {"1439\n", "23:59\n"},
            {"1440\n", "00:00\n"}, // whole days are dropped
            {"1441\n", "00:01\n"}, {"1500\n", "01:00\n"}, {"3000\n", "02:00\n"},
            {"2147483647\n", "02:07\n"}, // 35791394 hours and 7 minutes; 35791394 = 24 * 1491308 + 2
        });
}

TEST(MinutesClock, ANegativeCountGoesBackFromMidnight)
{
    // -61 is 1440 - 61 = 1379 minutes after midnight, 22 hours and 59 minutes; -1440 is a whole
    // day and gives 00:00, not 24:00.
    expect_answers("minutes_clock",
        {
            {"-1\n", "23:59\n"}, {"-59\n", "23:01\n"}, {"-60\n", "23:00\n"}, {"-61\n", "22:59\n"},
            {"-1439\n", "00:01\n"}, {"-1440\n", "00:00\n"}, {"-1500\n", "23:00\n"},
            {"-2147483648\n", "21:52\n"}, // 2^31 = 1440 * 1491308 + 128, and 1440 - 128 = 1312
        });
}

TEST(MinutesClock, RejectsBadInput)
{
    expect_errors("minutes_clock",
        {
            {"12:30\n", "number 1 of 1: expected an integer, got \"12:30\""},
            {" \n\t", "input ended after 0 of 1 number"},
        });
}
