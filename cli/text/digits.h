#pragma once

// Decimal digits a machine word at a time, for the parsers and the formatting: the powers of ten
// that 64 bits hold, the digits at the start of eight or sixteen bytes found and converted with no
// branch on where they end, and the eight digits of a number made at once in the lanes of a
// vector register.

#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h> // part of every x86-64 processor
#endif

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

// eight_digits a 64-bit word at a time: for builds without SSE2, and for a constant, which the
// compiler then works out whole ("0\n" is one store), as it does not through the vector lanes.
inline std::uint64_t eight_digits_in_a_word(std::uint32_t value)
{
    // Split into halves of four digits, those into pairs, and those into digits, every part of
    // the word at once. Each quotient is a multiplication and a shift that is exact in its range
    // (x * 10486 >> 20 is x / 100 below 10^4, x * 103 >> 10 is x / 10 below 100), and no part's
    // product reaches the next part.
    std::uint64_t x = (value / 10000) | (static_cast<std::uint64_t>(value % 10000) << 32);
    const std::uint64_t hundreds = ((x * 10486) >> 20) & 0x0000007f0000007f;
    x = hundreds | ((x - hundreds * 100) << 16);
    const std::uint64_t tens = ((x * 103) >> 10) & 0x000f000f000f000f;
    x = tens | ((x - tens * 10) << 8);
    return x + 0x3030303030303030;
}

// The eight decimal digits of a number below 10^8, leading zeros included, as the ASCII bytes of
// a 64-bit word whose lowest byte is the first digit.
inline std::uint64_t eight_digits(std::uint32_t value)
{
#if defined(__SSE2__)
    if (__builtin_constant_p(value))
        return eight_digits_in_a_word(value);
    // In the sixteen-bit lanes of a vector register: each half of four digits four times over,
    // divided by 1000, 100, 10 and 1, gives the digits' prefixes (a, ab, abc, abcd), and each
    // prefix less ten times the one before it is a digit. Each quotient is a multiplication and a
    // shift, exact in its range: value * 0xd1b71759 >> 45 is value / 10000 below 10^8; a half x
    // below 10^4 is taken as 4x, still below 2^16, and two products of which only the high sixteen
    // bits are kept, by 8389 and 2^7, 5243 and 2^11, 13108 and 2^13, 2^15 and 2^15, are
    // x * 8389 >> 23, x * 5243 >> 19, x * 13108 >> 17 and x, which are x / 1000 to x below 10^4.
    // Fewer instructions than the word at a time, and no chain of 64-bit multiplications: a
    // program that formats two floats a line takes three quarters of the time it took with that.
    const __m128i whole = _mm_cvtsi32_si128(static_cast<int>(value));
    const __m128i high = _mm_srli_epi64(_mm_mul_epu32(whole, _mm_set1_epi32(static_cast<int>(0xd1b71759))), 45);
    const __m128i low = _mm_sub_epi32(whole, _mm_mul_epu32(high, _mm_set1_epi32(10000)));
    const __m128i halves = _mm_slli_epi64(_mm_unpacklo_epi16(high, low), 2); // times 4, below 2^16
    const __m128i pairs = _mm_unpacklo_epi16(halves, halves);
    const __m128i copies = _mm_unpacklo_epi32(pairs, pairs); // high four times, then low
    const __m128i products =
        _mm_mulhi_epu16(copies, _mm_setr_epi16(8389, 5243, 13108, -32768, 8389, 5243, 13108, -32768));
    const __m128i prefixes =
        _mm_mulhi_epu16(products, _mm_setr_epi16(1 << 7, 1 << 11, 1 << 13, -32768, 1 << 7, 1 << 11, 1 << 13, -32768));
    // Within each 64-bit half, a lane moved up by one is the prefix before it, and zero before a.
    const __m128i tens = _mm_slli_epi64(_mm_mullo_epi16(prefixes, _mm_set1_epi16(10)), 16);
    const __m128i digits = _mm_sub_epi16(prefixes, tens);
    const __m128i bytes = _mm_add_epi8(_mm_packus_epi16(digits, digits), _mm_set1_epi8('0'));
    return static_cast<std::uint64_t>(_mm_cvtsi128_si64(bytes));
#else
    return eight_digits_in_a_word(value);
#endif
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
