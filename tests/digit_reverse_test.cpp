/*
 * Checks digit_reverse's whole output, trace included, against literal text, from plain six-digit
 * numbers to the ends of the int range, and its messages for input it rejects.
 */
#include "tests/run.h"

#include <gtest/gtest.h>

// Each answer is six trace lines "remainder | total", one per place from 10^5 down to 1, and the
// reversed number followed by one blank.

TEST(DigitReverse, ReversesSixPlaces)
{
    // The last input has leading zeros and no newline: it reads as 7, whose digit moves from the
    // ones to the 10^5 place.
    expect_answers("digit_reverse",
        {
            {"123456\n", "23456 | 1\n3456 | 21\n456 | 321\n56 | 4321\n6 | 54321\n0 | 654321\n654321 \n"},
            {"0\n", "0 | 0\n0 | 0\n0 | 0\n0 | 0\n0 | 0\n0 | 0\n0 \n"},
            {"100000\n", "0 | 1\n0 | 1\n0 | 1\n0 | 1\n0 | 1\n0 | 1\n1 \n"},
            {"000007", "7 | 0\n7 | 0\n7 | 0\n7 | 0\n7 | 0\n0 | 700000\n700000 \n"},
        });
}

TEST(DigitReverse, ShortNumbersGainTrailingZeros)
{
    // The quotient stays 0 down to 10^2; then 1 adds 1 * 10^4 and 2 adds 2 * 10^5, giving 210000.
    expect_answers("digit_reverse",
        {
            {"12\n", "12 | 0\n12 | 0\n12 | 0\n12 | 0\n2 | 10000\n0 | 210000\n210000 \n"},
        });
}

TEST(DigitReverse, TheFirstPlaceTakesEverythingAboveIt)
{
    // 1234567 / 10^5 is 12, added whole; the next digit, 3, adds 30 on top, giving 42.
    expect_answers("digit_reverse",
        {
            {"1234567\n", "34567 | 12\n4567 | 42\n567 | 442\n67 | 5442\n7 | 65442\n0 | 765442\n765442 \n"},
            {"1000000\n", "0 | 10\n0 | 10\n0 | 10\n0 | 10\n0 | 10\n0 | 10\n10 \n"},
            {"2147483647\n", "83647 | 21474\n3647 | 21554\n647 | 21854\n47 | 27854\n7 | 67854\n0 | 767854\n767854 \n"},
        });
}

TEST(DigitReverse, NegativeNumbersKeepTheirSignInEveryPlace)
{
    // Division truncates toward zero: -123 / 1000 is 0 and leaves -123, then -123 / 100 is -1,
    // adding -1000.
    expect_answers("digit_reverse",
        {
            {"-123\n", "-123 | 0\n-123 | 0\n-123 | 0\n-23 | -1000\n-3 | -21000\n0 | -321000\n-321000 \n"},
            {"-2147483648\n",
                "-83648 | -21474\n-3648 | -21554\n-648 | -21854\n-48 | -27854\n-8 | -67854\n0 | -867854\n-867854 \n"},
        });
}

TEST(DigitReverse, RejectsBadInput)
{
    // -2147483649 is one below the smallest int, which the test above accepts.
    expect_errors("digit_reverse",
        {
            {"\n", "input ended after 0 of 1 number"},
            {"12a\n", "number 1 of 1: expected an integer, got \"12a\""},
            {"-2147483649\n", "number 1 of 1: integer too small, got \"-2147483649\""},
        });
}
