#pragma once

// Formatting of answers into a buffer: the same characters as printf, faster. Nothing here
// writes anywhere but into the buffer it is given, which has room for formatted_size bytes: the
// digits are stored eight at a time, and the bytes past the end of a number are overwritten by
// what comes next.

#include "cli/text/digits.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace cli {

// The most any of these functions writes, and so the room the buffer must have.
inline constexpr std::size_t formatted_size = 64;

namespace detail {

// The digits of a number below 10^8 without its leading zeros, "0" for zero, stored as one word
// of eight bytes. Returns the end of the digits. A single digit takes the same way: in a table
// of problems, whether a number has one digit is a matter of chance, and a branch on it, often
// mispredicted, cost more than it saved.
inline char* write_below_10_to_the_8(char* out, std::uint32_t value)
{
    const std::uint64_t digits = eight_digits(value);
    // The leading zeros are the lowest bytes of the word, the first nonzero digit's the lowest
    // bit that differs from '0' there; the last digit is kept even when it is a zero too.
    constexpr std::uint64_t zeros = 0x3030303030303030;
    constexpr std::uint64_t last_byte = std::uint64_t{1} << 56;
    const auto leading = static_cast<unsigned>(std::countr_zero((digits ^ zeros) | last_byte)) & ~7U;
    const std::uint64_t kept = digits >> leading; // the leading zeros dropped
    std::memcpy(out, &kept, sizeof kept);
    return out + 8 - leading / 8;
}

// magnitude * unit, rounded to a whole number, for a magnitude below 2^24 and a unit of at most
// 10^9. Such a float has at most 24 significant bits, and 10^9 = 2^9 * 5^9 adds 21 more, so the
// product is exact in double: no rounding happens before the one here, which is the processor's
// own conversion of a double to an integer in its rounding mode, to nearest and a tie to the even
// neighbour (no program changes the mode). One instruction on x86-64: comparing the fraction with
// one half instead was a branch that a table's random digits mispredict half the time.
inline std::uint64_t scaled_and_rounded(float magnitude, std::uint64_t unit)
{
    const double scaled = static_cast<double>(magnitude) * static_cast<double>(unit); // below 2^54
#if defined(__SSE2__)
    return static_cast<std::uint64_t>(_mm_cvtsd_si64(_mm_set_sd(scaled)));
#else
    return static_cast<std::uint64_t>(std::llrint(scaled));
#endif
}

// format_fixed for what its own path leaves: any float, at 0 to 9 decimals.
char* format_fixed_general(char* out, float value, int decimals);
// format_padded for any value, at a width of at most 20.
char* format_padded_general(char* out, int value, int width);

} // namespace detail

// As printf("%d", value).
inline char* format_integer(char* out, int value)
{
    // The magnitude in unsigned arithmetic, where -2147483648 has one too.
    const auto bits = static_cast<std::uint32_t>(value);
    const std::uint32_t magnitude = value < 0 ? 0 - bits : bits;
    *out = '-';
    out += value < 0;
    if (magnitude < 100000000)
        return detail::write_below_10_to_the_8(out, magnitude);
    // Nine or ten digits: the first one or two (1 to 42) from a table of pairs, of which only the
    // second byte counts for one digit, then eight more with their zeros. How many the first are
    // is told by the magnitude itself, so the place of the eight does not wait for any digit.
    const bool ten_digits = magnitude >= 1000000000;
    std::memcpy(out, detail::digit_pairs + 2 * std::size_t{magnitude / 100000000} + !ten_digits, 2);
    out += 1 + ten_digits;
    const std::uint64_t low = detail::eight_digits(magnitude % 100000000);
    std::memcpy(out, &low, sizeof low);
    return out + 8;
}

// As printf("%.*f", decimals, static_cast<double>(value)), for decimals from 0 to 9: correctly
// rounded from the exact binary value, a tie going to the even digit, with a minus sign whenever
// the value is negative, even if it rounds to zero. Returns the end of what was written.
inline char* format_fixed(char* out, float value, int decimals)
{
    const float magnitude = std::fabs(value);
    // The common case, a float below 2^24 at up to eight decimals, here; not a number fails the
    // comparison and goes with infinity and the large floats.
    if (!(magnitude < 16777216.0f) || decimals > 8)
        return detail::format_fixed_general(out, value, decimals);
    *out = '-';
    out += std::signbit(value);

    const std::uint64_t unit = detail::powers_of_ten[decimals];
    const std::uint64_t whole = detail::scaled_and_rounded(magnitude, unit);
    if (whole < 100000000 && decimals < 8) {
        // Mostly all the digits, the decimals and at least one before the point, are eight at
        // the most: made at once, the whole part is the first of them less their leading zeros
        // (but the one before the point), and the decimals the last.
        const std::uint64_t digits = detail::eight_digits(static_cast<std::uint32_t>(whole));
        constexpr std::uint64_t zeros = 0x3030303030303030;
        const auto leading = static_cast<unsigned>(std::countr_zero((digits ^ zeros) | (std::uint64_t{1} << 63))) / 8;
        const unsigned skipped = std::min(leading, 7U - static_cast<unsigned>(decimals));
        const std::uint64_t whole_part = digits >> (8 * skipped);
        std::memcpy(out, &whole_part, sizeof whole_part);
        out += 8 - decimals - static_cast<int>(skipped);
        if (decimals > 0) {
            *out++ = '.';
            const std::uint64_t fraction = digits >> (8 * (8 - decimals));
            std::memcpy(out, &fraction, sizeof fraction);
            out += decimals;
        }
        return out;
    }
    // The whole part is at most 2^24, eight digits; the decimals are the last of eight digits.
    out = detail::write_below_10_to_the_8(out, static_cast<std::uint32_t>(whole / unit));
    if (decimals > 0) {
        *out++ = '.';
        const std::uint64_t digits =
            detail::eight_digits(static_cast<std::uint32_t>(whole % unit)) >> (8 * (8 - decimals));
        std::memcpy(out, &digits, sizeof digits);
        out += decimals;
    }
    return out;
}

// As printf("%0*d", width, value) for a width of at most 20: at least `width` characters, zeros
// after the sign.
inline char* format_padded(char* out, int value, int width)
{
    // The hours and minutes of a clock.
    if (width == 2 && value >= 0 && value < 100) {
        std::memcpy(out, detail::digit_pairs + 2 * value, 2);
        return out + 2;
    }
    return detail::format_padded_general(out, value, width);
}

} // namespace cli
