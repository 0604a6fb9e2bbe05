#pragma once

// Decimal digits a machine word at a time, for the parsers and the formatting: the powers of ten
// that 64 bits hold, and the digits at the start of eight or sixteen bytes found and converted
// with no branch on where they end.

#include <bit>
#include <cstdint>
#include <cstring>

namespace cli::detail {

// The loads below take the first byte of the input as the lowest of the word.
static_assert(std::endian::native == std::endian::little, "the digit loads assume a little-endian machine");

inline constexpr std::uint64_t powers_of_ten[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000,
    1000000000, 10000000000, 100000000000, 1000000000000, 10000000000000, 100000000000000, 1000000000000000,
    10000000000000000, 100000000000000000, 1000000000000000000, 10000000000000000000U};

struct DigitRun {
    unsigned count;      // how many bytes, from the first, are digits
    std::uint64_t value; // what those digits stand for
};

// The digits at the start of eight bytes, found and converted as one 64-bit word whose first
// byte is the lowest, with no branch on where they end.
inline DigitRun leading_digits(const unsigned char* bytes)
{
    std::uint64_t word = 0;
    std::memcpy(&word, bytes, sizeof word);
    constexpr std::uint64_t ones = 0x0101010101010101;
    const std::uint64_t values = word ^ (ones * '0'); // a digit byte becomes its value, 0 to 9
    // A byte's top bit is set where its value is 10 or more. A carry out of such a byte can
    // spoil only the bytes after it, which come after the first that is no digit anyway.
    const std::uint64_t not_digits = ((values + ones * (0x80 - 10)) | values) & (ones * 0x80);
    const unsigned count = not_digits == 0 ? 8 : static_cast<unsigned>(std::countr_zero(not_digits)) / 8;
    if (count == 0)
        return {0, 0};
    // The digits moved to the end of the word, zeros before them, then combined pairwise:
    // bytes to two-digit numbers, those to four, those to eight.
    std::uint64_t x = values << (8 * (8 - count));
    x = (x * 10 + (x >> 8)) & 0x00ff00ff00ff00ff;
    x = (x * 100 + (x >> 16)) & 0x0000ffff0000ffff;
    x = (x * 10000 + (x >> 32)) & 0x00000000ffffffff;
    return {count, x};
}

// The digits at the start of sixteen bytes: two words, the second counted only after eight
// digits in the first.
inline DigitRun leading_digits_16(const unsigned char* bytes)
{
    const DigitRun first = leading_digits(bytes);
    if (first.count < 8)
        return first;
    const DigitRun second = leading_digits(bytes + 8);
    return {8 + second.count, first.value * powers_of_ten[second.count] + second.value};
}

} // namespace cli::detail
