/*
 * Runs three programs on tables of int coordinates: one negates both y, one adds an offset to a
 * point, one prints its four numbers in reverse. The tables reach the ends of int, where a result
 * just fits or just fails to. No state is shared between the tests, so their order is free.
 */
#include "tests/run.h"

#include <gtest/gtest.h>

// segment_mirror, point_move and segment_rotate: int coordinates in, int coordinates out.

TEST(SegmentMirror, ChangesTheSignOfBothY)
{
    // -2^31 may stand as an x, which is printed unchanged; only a y is negated.
    expect_answers("segment_mirror",
        {
            {"1 2 3 4\n", "1 -2 3 -4\n"},
            {"-5 -6 7 8\n", "-5 6 7 -8\n"},
            {"0 0 0 0\n", "0 0 0 0\n"}, // no minus sign before a zero
            {"1 -0 2 +0\n", "1 0 2 0\n"},
            {"-2147483648 2147483647 2147483647 -2147483647\n", "-2147483648 -2147483647 2147483647 2147483647\n"},
        });
}

TEST(SegmentMirror, AYOfMinusTwoToThe31HasNoReflection)
{
    expect_errors("segment_mirror",
        {
            {"0 -2147483648 0 0\n", "result out of range"},
            {"0 0 0 -2147483648\n", "result out of range"},
            {"0 0 0\n", "input ended after 3 of 4 numbers"},
        });
}

TEST(PointMove, AddsTheOffset)
{
    expect_answers("point_move",
        {
            {"1 2 3 4\n", "4 6\n"},
            {"5 5 -5 -5\n", "0 0\n"},
            {"0 0 0 0\n", "0 0\n"},
            {"2147483647 -2147483648 -2147483648 2147483647\n", "-1 -1\n"},
            {"2147483646 -2147483647 1 -1\n", "2147483647 -2147483648\n"},
        });
}

TEST(PointMove, ASumBeyondTheRangeOfIntIsAnError)
{
    // One sum out of range is enough: in the first two rows the other sum is 0.
    expect_errors("point_move",
        {
            {"2147483647 0 1 0\n", "result out of range"},
            {"0 -2147483648 0 -1\n", "result out of range"},
            {"-2147483648 -2147483648 -2147483648 -2147483648\n", "result out of range"},
            {"1 2 3 x\n", "number 4 of 4: expected an integer, got \"x\""},
        });
}

TEST(SegmentRotate, PrintsTheCoordinatesInReverseOrder)
{
    // Four different numbers tell a reversal from a swap of the end points, which would print 3 4
    // 1 2.
    expect_answers("segment_rotate",
        {
            {"1 2 3 4\n", "4 3 2 1\n"},
            {"5 5 5 5\n", "5 5 5 5\n"},
            {"-1 0 2 -3\n", "-3 2 0 -1\n"},
            {"-2147483648 0 0 2147483647\n", "2147483647 0 0 -2147483648\n"},
        });
    expect_errors("segment_rotate", {{"1 2 3\n", "input ended after 3 of 4 numbers"}});
}
