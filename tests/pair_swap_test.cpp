/*
 * Runs pair_swap on two integers, split by a blank or a newline and up to the int limits, then on
 * too few and on a decimal.
 */
#include "tests/run.h"

#include <gtest/gtest.h>

TEST(PairSwap, PrintsTheTwoNumbersExchanged)
{
    expect_answers("pair_swap",
        {
            {"1 2\n", "2 1\n"},
            {"7 7\n", "7 7\n"},
            {"-3 4\n", "4 -3\n"},
            {"-2147483648\n2147483647\n", "2147483647 -2147483648\n"},
        });
    expect_errors("pair_swap",
        {
            {"1\n", "input ended after 1 of 2 numbers"},
            {"1 2.0\n", "number 2 of 2: expected an integer, got \"2.0\""},
        });
}
