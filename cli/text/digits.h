#pragma once

// Decimal digits a machine word at a time, for the parsers and the formatting: the powers of ten
// that 64 bits hold, the digits at the start of eight or sixteen bytes found and converted with no
// branch on where they end, and the eight digits of a number made at once.

#include <bit>
#include <cstdint>
#include <cstring>

namespace cli::detail {

// Unsigned 128 bits, which GCC and clang have on 64-bit machines.
__extension__ using uint128 = unsigned __int128;

// The loads below take the first byte of the input as the lowest of the word.
static_assert(std::endian::native == std::endian::little, "the digit loads assume a little-endian machine");

inline constexpr std::uint64_t powers_of_ten[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000,
    1000000000, 10000000000, 100000000000, 1000000000000, 10000000000000, 100000000000000, 1000000000000000,
    10000000000000000, 100000000000000000, 1000000000000000000, 10000000000000000000U};

// How many decimal digits a number has; 0 has none.
inline int decimal_digits(std::uint64_t value)
{
    // From the number of bits, then one comparison: 1233 / 4096 is just above log10(2).
    const int estimate = (static_cast<int>(std::bit_width(value)) * 1233) >> 12;
    return estimate + (value >= powers_of_ten[estimate]);
}

// The eight decimal digits of a number below 10^8, leading zeros included, as the ASCII bytes of
// a 64-bit word whose lowest byte is the first digit: split into halves of four digits, those
// into pairs, and those into digits, every part of the word at once. Each quotient is a
// multiplication and a shift that is exact in its range (x * 10486 >> 20 is x / 100 below 10^4,
// x * 103 >> 10 is x / 10 below 100), and no part's product reaches the next part.
inline std::uint64_t eight_digits(std::uint32_t value)
{
    std::uint64_t x = (value / 10000) | (static_cast<std::uint64_t>(value % 10000) << 32);
    const std::uint64_t hundreds = ((x * 10486) >> 20) & 0x0000007f0000007f;
    x = hundreds | ((x - hundreds * 100) << 16);
    const std::uint64_t tens = ((x * 103) >> 10) & 0x000f000f000f000f;
    x = tens | ((x - tens * 10) << 8);
    return x + 0x3030303030303030;
}

// "00" to "99", the two digits of every number below 100 in turn.
inline constexpr char digit_pairs[201] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

struct DigitRun {
    unsigned count;      // how many bytes, from the first, are digits
    std::uint64_t value; // what those digits stand for
};

// The number that eight digit values stand for, each a byte of the word from 0 to 9, the first
// the lowest: combined pairwise, bytes to two-digit numbers, those to four, those to eight.
inline std::uint64_t combine_digits(std::uint64_t x)
{
    x = (x * 10 + (x >> 8)) & 0x00ff00ff00ff00ff;
    x = (x * 100 + (x >> 16)) & 0x0000ffff0000ffff;
    return (x * 10000 + (x >> 32)) & 0x00000000ffffffff;
}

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
    // The digits moved to the end of the word, zeros before them.
    return {count, combine_digits(values << (8 * (8 - count)))};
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
