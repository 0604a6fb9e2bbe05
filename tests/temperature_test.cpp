#include "tests/run.h"

#include <gtest/gtest.h>

// Each answer is tc * 9 / 5 + 32 in single precision, then that value truncated toward zero and
// taken back by (f - 32) * 5 / 9, each printed with two decimals.

TEST(Temperature, ConvertsToFahrenheitAndBack)
{
    expect_answers("temperature",
        {
            {"37\n", "98.60\n36.67\n"}, // 98.6 truncates to 98; 66 * 5 / 9 is 36.666668
            {"0\n", "32.00\n0.00\n"},
            {"100\n", "212.00\n100.00\n"},
            {"-40\n", "-40.00\n-40.00\n"},
            {"1\n", "33.80\n0.56\n"}, // 33.8 truncates to 33
            {"-273\n", "-459.40\n-272.78\n"},
        });
}

TEST(Temperature, TruncationGoesTowardZero)
{
    expect_answers("temperature",
        {
            {"-18\n", "-0.40\n-17.78\n"}, // -0.40000153 truncates to 0, not -1
            {"-21\n", "-5.80\n-20.56\n"}, // -5.8 truncates to -5, not -6
            {"-17\n", "1.40\n-17.22\n"},  // 1.3999996 truncates to 1
        });
}

TEST(Temperature, LargeValuesKeepTheSinglePrecisionSteps)
{
    expect_answers("temperature",
        {
            {"1000000000\n", "1799999872.00\n999999936.00\n"},
            {"16777217\n", "30199020.00\n16777216.00\n"},          // 2^24 + 1 has no float
            {"1193046463\n", "2147483392.00\n1193046400.00\n"},    // the largest float below 2^31
            {"-1193046592\n", "-2147483648.00\n-1193046528.00\n"}, // exactly -2^31 still truncates
        });
}

TEST(Temperature, AFahrenheitValueBeyondTheIntsIsAnError)
{
    expect_errors("temperature",
        {
            {"1193046464\n", "result out of range"},  // 2^31
            {"-1193046593\n", "result out of range"}, // -2^31 - 512
            {"2147483647\n", "result out of range"},
            {"-2147483648\n", "result out of range"},
            {"", "input ended after 0 of 1 number"},
        });
}
