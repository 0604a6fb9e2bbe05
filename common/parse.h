#pragma once

// Parsing of the numbers a program reads: bytes in, a value or the problem with them out. Nothing
// here reads, writes, exits or keeps global state.
//
// A token is parsed as it streams past, in as many pieces as it arrives in, and is never held in
// memory whole: a parser keeps a few hundred bytes of state, however long the token. It stops
// taking bytes at the white space that ends the token, or as soon as no byte that could follow
// would make the token valid and it has taken enough of it to show in a message.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace cli {

enum class Problem : std::uint8_t {
    none,
    not_an_integer,
    integer_too_large,
    integer_too_small,
    not_a_number,
    not_finite,
    too_large_for_float,
};

// A value, or the problem that leaves none (and the value 0).
struct ParsedInteger {
    int value;
    Problem problem;
};
struct ParsedDecimal {
    float value;
    Problem problem;
};

// The words a message uses for a problem: "expected an integer", "integer too large", ...
std::string_view describe(Problem problem);

// Blank, tab, newline, carriage return, vertical tab and form feed.
constexpr bool is_space(unsigned char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// The first bytes of a token and its length, so that a message can show the token however long
// it is.
struct TokenText {
    static constexpr std::size_t kept = 32;
    unsigned char bytes[kept];
    std::uint64_t length = 0;

    // The bytes from `begin` to `end`, the next of the token; those up to `readable` may be
    // read, which lets the first piece be copied in one move of fixed size.
    void add(const unsigned char* begin, const unsigned char* end, const unsigned char* readable)
    {
        if (length == 0 && readable - begin >= static_cast<std::ptrdiff_t>(kept)) {
            std::memcpy(bytes, begin, kept); // past `end`, bytes that are never shown
            length = static_cast<std::uint64_t>(end - begin);
        } else {
            add(begin, end);
        }
    }
    void add(const unsigned char* begin, const unsigned char* end);
    std::string_view shown() const;
};

// The state both parsers share: the text taken, and whether the verdict is in.
class TokenParser {
public:
    const TokenText& text() const { return text_; }

    // No byte that could follow makes the token valid, and more of it has been taken than a
    // message shows: nothing is gained by reading on.
    bool settled() const { return certain_ && text_.length > TokenText::kept; }

protected:
    TokenText text_;
    bool certain_ = false; // the token cannot become valid any more
};

namespace detail {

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

} // namespace detail

// An int: an optional sign and decimal digits, nothing else, from -2147483648 to 2147483647.
class IntegerParser : public TokenParser {
public:
    // Takes bytes of the token from [begin, end) up to the white space that ends it, or until it
    // is settled. Returns the first byte not taken.
    const unsigned char* take(const unsigned char* begin, const unsigned char* end)
    {
        // The common case, a whole int of at most 16 digits ended in this piece, is taken at
        // once, a word at a time; everything else byte by byte.
        if (text_.length == 0 && end - begin >= 18) {
            const unsigned char* p = begin;
            const bool negative = *p == '-';
            p += *p == '-' || *p == '+';
            const detail::DigitRun digits = detail::leading_digits_16(p);
            p += digits.count;
            if (digits.count > 0 && is_space(*p) && digits.value <= (negative ? two_to_the_31 : two_to_the_31 - 1)) {
                negative_ = negative;
                digits_ = true;
                magnitude_ = digits.value;
                text_.length = static_cast<std::uint64_t>(p - begin);
                return p;
            }
        }
        return take_bytes(begin, end);
    }

    // The verdict on the bytes taken so far, as a whole token.
    ParsedInteger result() const
    {
        if (!digits_ || other_)
            return {0, Problem::not_an_integer};
        if (certain_)
            return {0, negative_ ? Problem::integer_too_small : Problem::integer_too_large};
        const auto magnitude = static_cast<std::int64_t>(magnitude_);
        return {static_cast<int>(negative_ ? -magnitude : magnitude), Problem::none};
    }

private:
    static constexpr std::uint64_t two_to_the_31 = 2147483648;

    const unsigned char* take_bytes(const unsigned char* begin, const unsigned char* end);

    bool negative_ = false;
    bool digits_ = false;
    bool other_ = false;
    std::uint64_t magnitude_ = 0; // accumulated only until the token is certain to be out of range
};

// A float, from decimal text: an optional sign, digits with an optional point, an optional
// exponent ("1.5", "-.25", "5.", "3e-2"). It is rounded once, straight to the nearest float, ties
// to even, and must be finite: "inf", "infinity" and "nan" are named as not finite.
class DecimalParser : public TokenParser {
public:
    const unsigned char* take(const unsigned char* begin, const unsigned char* end);

    // The verdict on the bytes taken so far, as a whole token; the value is rounded from every
    // digit of it.
    ParsedDecimal result() const;

private:
    enum class Part : std::uint8_t { start, whole, fraction, exponent_mark, exponent_sign, exponent };

    // The bytes so far make a number, if the token ends here.
    bool complete() const
    {
        return !malformed_ && any_digit_ && part_ != Part::exponent_mark && part_ != Part::exponent_sign;
    }
    bool names_infinity_or_nan() const;
    const unsigned char* take_plain(const unsigned char* begin, const unsigned char* end);
    // The float nearest digits * 10^power, for digits below 2^53 and power from -22 to 22, as a
    // nonnegative number; -1 where this way cannot tell.
    static float rounded_through_double(std::uint64_t digits, std::int64_t power);
    // The same for any digits and power, by the C++ library.
    ParsedDecimal rounded_by_from_chars(std::int64_t power) const;

    // No float, and no point halfway between two floats, has more than 112 significant digits,
    // so the digits beyond the kept ones matter only by being nonzero: they are remembered as one
    // sticky digit, which rounds the same way as all of them would.
    static constexpr int kept = 200;
    // The first 19 of them are kept as a number, which 64 bits hold, and only the rest as text.
    static constexpr int leading_kept = 19;
    // The exponent saturates where no token could make up for it with digits of its own (that
    // would take 10^17 bytes of them).
    static constexpr std::int64_t exponent_limit = 100000000000000000;

    Part part_ = Part::start;
    bool negative_ = false;
    bool any_digit_ = false;
    bool sticky_ = false;
    bool exponent_negative_ = false;
    bool malformed_ = false;
    int count_ = 0;             // significant digits kept
    std::uint64_t leading_ = 0; // the value of the first leading_kept of them
    std::int64_t scale_ = 0;    // the power of ten of the last kept digit, before the exponent
    std::int64_t exponent_ = 0;
    char digits_[kept - leading_kept]; // the digits kept after those
};

// A whole token at once, for callers that hold it in memory. Every byte counts as part of the
// token: white space in it makes it no number.
ParsedInteger parse_integer(std::string_view token);
ParsedDecimal parse_decimal(std::string_view token);

} // namespace cli
