#include "programs/digit_reverse/func.h"

#include <gtest/gtest.h>

#include <cmath>

// digit_reverse takes its place values from a table instead of calling pow: each must be what
// the truncation of pow(10, i) gives, the value the steps are written with.

TEST(DigitReverse, EachPlaceValueIsWhatPowGives)
{
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(powers_of_ten[i], static_cast<int>(std::pow(10.0, static_cast<double>(i)))) << "10^" << i;
}
