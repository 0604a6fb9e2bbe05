#include "tests/run.h"

#include <gtest/gtest.h>

#include <string>

// scale_gap multiplies float(n) by the factor rounded to a float, truncates the rounded product
// toward zero and prints |s - n|. Expected values were worked out with exact rational arithmetic.

TEST(ScaleGap, PrintsTheGapToTheScaledValue)
{
    expect_answers("scale_gap",
        {
            {"100 1.5\n", "50\n"}, {"10 0.5\n", "5\n"}, // the scaled value lies below n
            {"3 0.1\n", "3\n"},                         // 0.3 truncates to 0
            {"10 1.1\n", "1\n"},                        // 11.0000002 rounds to exactly 11 in single precision
            {"3 0.3333333\n", "3\n"},                   // 0.99999994 truncates to 0, not 1
            {"5 -1\n", "10\n"}, {"0 3.5\n", "0\n"}, {"7 -0.0\n", "7\n"},
            {"16777217 1\n", "1\n"}, // 2^24 + 1 becomes the float 2^24
        });
}

TEST(ScaleGap, TheFactorIsDecimalText)
{
    expect_answers("scale_gap",
        {
            {"100 .25\n", "75\n"},
            {"100 -.25\n", "125\n"},
            {"100 5.\n", "400\n"},
            {"100 3e-2\n", "97\n"},
            {"100 +3E+0\n", "200\n"},
            {"5 1e-45\n", "5\n"},                   // a subnormal factor
            {"5 1e-99999999999999999999\n", "5\n"}, // too small for a float: zero
            {"5 0e99999999999999999999\n", "5\n"},
        });
    expect_errors("scale_gap",
        {
            {"100 x\n", "number 2 of 2: expected a number, got \"x\""},
            {"100 .\n", "number 2 of 2: expected a number, got \".\""},
            {"100 e5\n", "number 2 of 2: expected a number, got \"e5\""},
            {"100 1e\n", "number 2 of 2: expected a number, got \"1e\""},
            {"100 1e+\n", "number 2 of 2: expected a number, got \"1e+\""},
            {"100 1.5.\n", "number 2 of 2: expected a number, got \"1.5.\""},
            {"100 0x1p3\n", "number 2 of 2: expected a number, got \"0x1p3\""},
            {"100 1,5\n", "number 2 of 2: expected a number, got \"1,5\""},
            {"100 inf\n", "number 2 of 2: not a finite number, got \"inf\""},
            {"100 -Infinity\n", "number 2 of 2: not a finite number, got \"-Infinity\""},
            {"100 NaN\n", "number 2 of 2: not a finite number, got \"NaN\""},
            {"100 1e39\n", "number 2 of 2: number too large for single precision, got \"1e39\""},
            {"100 -3.5e38\n", "number 2 of 2: number too large for single precision, got \"-3.5e38\""},
            {"1.5 100\n", "number 1 of 2: expected an integer, got \"1.5\""},
            {"100\n", "input ended after 1 of 2 numbers"},
        });
}

TEST(ScaleGap, TheFactorIsRoundedOnceStraightToAFloat)
{
    // 1 + 2^-24 is halfway between the floats 1 and 1 + 2^-23. Just above it the factor must
    // round up, so that 2^24 scales to 2^24 + 2; going through a double first would land on the
    // halfway point and round down to 1. Exactly on it, the tie goes to the even float, 1.
    const std::string halfway = "1.000000059604644775390625";
    const std::string zeros(300, '0');
    expect_answers("scale_gap",
        {
            {"16777216 1.0000000596046447753906251\n", "2\n"},
            {"16777216 " + halfway + "\n", "0\n"},
            {"16777216 " + halfway + zeros + "1\n", "2\n"}, // a digit far past the point still counts
            {"16777216 " + halfway + zeros + "\n", "0\n"},
            {"3 0." + std::string(1000, '3') + "\n", "2\n"}, // 0.33333334 * 3 rounds to 1
            {"10 0." + std::string(1000, '0') + "1e1001\n", "0\n"},
            {"1 1" + std::string(1000, '0') + "e-1000\n", "0\n"},
            // Two million digits move the point further than any exponent a float could take.
            {"5 1" + std::string(2000000, '0') + "e-2000000\n", "0\n"},
            {"5 0." + std::string(2000000, '0') + "1e2000001\n", "0\n"},
        });
}

TEST(ScaleGap, AProductOrGapBeyondTheIntsIsAnError)
{
    expect_answers("scale_gap",
        {
            {"2147483647 0.5\n", "1073741823\n"},
            {"-2147483648 1\n", "0\n"}, // -2^31 still truncates to an int
            {"1000000000 -1\n", "2000000000\n"},
        });
    expect_errors("scale_gap",
        {
            {"2147483647 1\n", "result out of range"}, // float(2^31 - 1) is 2^31
            {"-2147483648 -1\n", "result out of range"},
            {"1000000000 -2\n", "result out of range"},  // the gap is 3000000000
            {"2 3.4028235e38\n", "result out of range"}, // the product is infinite
        });
}
