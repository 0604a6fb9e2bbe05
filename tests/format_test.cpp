#include "cli/io/output.h"
#include "cli/text/format.h"

#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <string_view>

// The formatting of answers in-process, against printf: the same characters for every number.
// (tools/fixed_digits makes the same comparison for every float, at the decimals the programs
// print.)

namespace {

std::string fixed(float value, int decimals)
{
    char out[cli::formatted_size];
    return {out, cli::format_fixed(out, value, decimals)};
}

std::string printf_fixed(float value, int decimals)
{
    char out[128];
    return {
        out, static_cast<std::size_t>(std::snprintf(out, sizeof out, "%.*f", decimals, static_cast<double>(value)))};
}

} // namespace

TEST(Format, FixedDecimalsAsPrintf)
{
    // Ties at every number of decimals, the ends of each way the numbers are written, and floats
    // of every size and sign.
    std::vector<float> values = {0.0f, -0.0f, 0.5f, 1.5f, 2.5f, 0.125f, 0.0625f, 0.375f, 1e-3f, -1e-3f, 0.0005f,
        0.00049999997f, 98.6f, 16777215.0f, 16777216.0f, 16777218.0f, -16777216.0f, 3.4028235e38f, -3.4028235e38f,
        9.2233720e18f, 1e-45f, INFINITY, -INFINITY, NAN,
        // Around the ends of the ways of whole floats, 10^8 and 10^16 digits and 2^64.
        1e8f, 99999992.0f, 1e16f, 9999999198822400.0f, 4294967296.0f, 1.8446743e19f, 1.8446744e19f, 1.8446746e19f,
        -1.8446743e19f};
    for (int shift = 1; shift <= 30; ++shift)
        values.push_back(std::ldexp(1.0f, -shift) * 3.0f); // ties at several decimals
    // The same numbers on every run, so that a failure can be repeated.
    std::mt19937 random(7); // NOLINT(cert-msc32-c,cert-msc51-cpp)
    for (int i = 0; i < 200000; ++i)
        values.push_back(std::bit_cast<float>(static_cast<std::uint32_t>(random())));
    for (const float value : values) {
        for (int decimals = 0; decimals <= 9; ++decimals) {
            ASSERT_EQ(fixed(value, decimals), printf_fixed(value, decimals))
                << std::hexfloat << value << " " << decimals;
        }
    }
}

TEST(Format, IntegersAsPrintf)
{
    std::vector<int> values = {0, 1, -1, 9, 10, -10, 99, 100, INT_MAX, INT_MIN, INT_MAX - 1, INT_MIN + 1};
    // The same numbers on every run, so that a failure can be repeated.
    std::mt19937 random(8); // NOLINT(cert-msc32-c,cert-msc51-cpp)
    for (int i = 0; i < 20000; ++i)
        values.push_back(static_cast<int>(random()) >> (random() % 31));
    for (const int value : values) {
        char out[cli::formatted_size];
        char expected[64];
        std::snprintf(expected, sizeof expected, "%d", value);
        ASSERT_EQ(std::string(out, cli::format_integer(out, value)), expected);
        for (int width = 0; width <= 12; ++width) {
            std::snprintf(expected, sizeof expected, "%0*d", width, value);
            ASSERT_EQ(std::string(out, cli::format_padded(out, value, width)), expected) << width;
        }
    }
}

TEST(Format, EightDigitsOfEveryNumberBelowTenToTheEight)
{
    // Every quotient of eight_digits is a multiplication exact only in its range: all of it, in
    // the vector lanes and a word at a time (which constants take), against digits counted up one
    // at a time, as an odometer counts.
    char expected[8] = {'0', '0', '0', '0', '0', '0', '0', '0'};
    for (std::uint32_t value = 0; value < 100000000; ++value) {
        for (const std::uint64_t word :
            {cli::detail::eight_digits(value), cli::detail::eight_digits_in_a_word(value)}) {
            if (std::memcmp(&word, expected, sizeof expected) != 0) {
                char digits[8];
                std::memcpy(digits, &word, sizeof digits);
                FAIL() << value << ": " << std::string_view(digits, 8) << " instead of "
                       << std::string_view(expected, 8);
            }
        }
        for (int place = 7; place >= 0 && ++expected[place] > '9'; --place)
            expected[place] = '0';
    }
}

// An output that goes to the end of a string, as in runs inside another program.
class OutputToMemory : public testing::Test {
protected:
    OutputToMemory() { output.send_to(&written); }

    static inline char buffer[cli::Output::capacity];
    cli::Output output{buffer};
    std::string written;
};

TEST_F(OutputToMemory, WhatIsPutSinceAMarkIsTakenBackUnlessItWasWritten)
{
    output.put("kept ");
    const std::uint64_t before = output.mark();
    output.put(42);
    output.take_back(before);
    output.put(cli::fixed(1.5f, 2));
    output.put('\n');
    EXPECT_TRUE(output.flush());
    EXPECT_EQ(written, "kept 1.50\n");

    // A flush between the mark and what follows it moves no mark.
    const std::uint64_t mark = output.mark();
    output.put("abc");
    output.flush();
    output.put("def");
    output.take_back(mark + 3);
    output.put(cli::zero_padded(7, 3));
    EXPECT_TRUE(output.flush());
    EXPECT_EQ(written, "kept 1.50\nabc007");
    EXPECT_FALSE(output.failed());
}

TEST_F(OutputToMemory, ATextLargerThanTheBufferGoesOutWhole)
{
    output.put("<");
    std::string large;
    for (std::size_t i = 0; i < 3 * cli::Output::capacity + 7; ++i)
        large += static_cast<char>('a' + i % 26);
    output.put(large);
    output.put('>');
    EXPECT_TRUE(output.flush());
    EXPECT_EQ(written, "<" + large + ">");
}
