#include "tests/run.h"

#include <gtest/gtest.h>

// Expected areas follow the single-precision steps: float sides, Heron's product rounded after
// every operation, the root rounded to float, then printed with three decimals.

TEST(TriangleArea, PrintsTheAreaWithThreeDecimals)
{
    expect_answers("triangle_area",
        {
            {"0 0 4 0 0 3\n", "6.000\n"}, // sides 4, 5, 3; product exactly 36
            {"0 0 1 0 0 1\n", "0.500\n"}, // product a little above 0.25
            {"-1 -1 2 3 5 -2\n", "13.500\n"}, {"0 0 3 0 0 1\n", "1.500\n"},
            {"0 0 7 0 0 3\n", "10.500\n"}, // product 110.24992 rounds back to 10.500
            {"0 0 1 0 0 -1\n", "0.500\n"}, // the orientation of the corners does not matter
        });
}

TEST(TriangleArea, ThinTrianglesShowTheSinglePrecisionError)
{
    expect_answers("triangle_area",
        {
            {"0 0 100 1 200 3\n", "50.033\n"},    // exact area 50
            {"0 0 1000 1 2000 3\n", "494.107\n"}, // exact area 500
            {"1 1 2 3 4 7\n", "0.006\n"},         // collinear, yet the rounded product is 3.2e-5
        });
}

TEST(TriangleArea, FlatTrianglesHaveAreaZero)
{
    expect_answers("triangle_area",
        {
            {"0 0 0 0 0 0\n", "0.000\n"},  // three equal corners
            {"0 0 1 1 2 2\n", "0.000\n"},  // product exactly 0
            {"0 0 1 4 3 12\n", "0.000\n"}, // product rounds to -0.0004: no -nan
            // exact area 75; the long sides are a unit in the last place apart, s rounds to the
            // shorter, and the product comes out as -0: no -0.000
            {"0 0 150 23205026 0 1\n", "0.000\n"},
            {"0 0 1 0 1000000 1\n", "0.000\n"}, // exact area 0.5, lost to rounding
            {"1000 1000 1001 1001 2000 2001\n", "0.000\n"},
        });
}

TEST(TriangleArea, CornersAnywhereInTheRangeOfInt)
{
    // Differences up to 2^32 - 1 are taken exactly before they become floats.
    expect_answers("triangle_area",
        {
            {"-2147483648 -2147483648 2147483647 2147483647 -2147483648 2147483647\n", "9223373136366403584.000\n"},
            {"-2147483648 0 2147483647 0 0 2147483647\n", "4611687117939015680.000\n"},
            {"2147483647 2147483647 2147483647 2147483647 2147483647 2147483647\n", "0.000\n"},
        });
}

TEST(TriangleArea, LineStructureMeansNothing)
{
    expect_answers("triangle_area",
        {
            {"0 0 4 0 0 3", "6.000\n"},
            {"0 0\n4 0\n0 3\n", "6.000\n"},
            {"0\n0\n4\n0\n0\n3\n", "6.000\n"},
            {"\t 0\r\n0\v4\f0   0\t3", "6.000\n"},
            {"+0 -0 0004 0 00 +3 and whatever follows\n", "6.000\n"},
        });
}

TEST(TriangleArea, RejectsBadCorners)
{
    expect_errors("triangle_area",
        {
            {"", "input ended after 0 of 6 numbers"},
            {"0 0 4 0 0\n", "input ended after 5 of 6 numbers"},
            {"0 0 4.5 0 0 3\n", "number 3 of 6: expected an integer, got \"4.5\""},
            {"0 0 4 0 0 2147483648\n", "number 6 of 6: integer too large, got \"2147483648\""},
        });
}
