#pragma once

// Parsing of the numbers a program reads: bytes in, a value or the error that leaves none out.
// Nothing here reads, writes, exits or keeps global state. How the parsers take the bytes of a
// token is in scan.cpp, how a decimal's value is rounded in round.cpp, but for its commonest case,
// here, which the fast path of batch mode uses too.
//
// A token is parsed as it streams past, in as many pieces as it arrives in, and is never held in
// memory whole: a parser keeps a few hundred bytes of state, however long the token. It stops
// taking bytes at the white space that ends the token, or as soon as no byte that could follow
// would make the token valid and it has taken enough of it to show in a message.

#include "cli/text/digits.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace cli {

enum class ParseError : std::uint8_t {
    none,
    not_an_integer,
    integer_too_large,
    integer_too_small,
    not_a_number,
    not_finite,
    too_large_for_float,
};

// A value, or the error that leaves none (and the value 0).
struct ParsedInteger {
    int value;
    ParseError error;
};
struct ParsedDecimal {
    float value;
    ParseError error;
};

// The words a message uses for an error: "expected an integer", "integer too large", ...
std::string_view describe(ParseError error);

// Blank, tab, newline, carriage return, vertical tab and form feed.
constexpr bool is_space(unsigned char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

constexpr bool is_sign(unsigned char c)
{
    return c == '+' || c == '-';
}

// The first bytes of a token and its length, so that a message can show the token however long
// it is.
struct TokenText {
    static constexpr std::size_t capacity = 32;
    unsigned char bytes[capacity];
    std::uint64_t length = 0;

    // The bytes from `begin` to `end`, the next of the token; those up to `readable` may be
    // read, which lets the first piece be copied in one move of fixed size.
    void add(const unsigned char* begin, const unsigned char* end, const unsigned char* readable)
    {
        if (length == 0 && readable - begin >= static_cast<std::ptrdiff_t>(capacity)) {
            std::memcpy(bytes, begin, capacity); // past `end`, bytes that are never shown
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
    bool settled() const { return cannot_be_valid_ && text_.length > TokenText::capacity; }

protected:
    TokenText text_;
    bool cannot_be_valid_ = false; // the token cannot become valid any more
};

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
                has_digit_ = true;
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
        if (!has_digit_ || has_non_digit_)
            return {0, ParseError::not_an_integer};
        if (cannot_be_valid_)
            return {0, negative_ ? ParseError::integer_too_small : ParseError::integer_too_large};
        const auto magnitude = static_cast<std::int64_t>(magnitude_);
        return {static_cast<int>(negative_ ? -magnitude : magnitude), ParseError::none};
    }

private:
    static constexpr std::uint64_t two_to_the_31 = 2147483648;

    const unsigned char* take_bytes(const unsigned char* begin, const unsigned char* end);

    bool negative_ = false;
    bool has_digit_ = false;
    bool has_non_digit_ = false;
    std::uint64_t magnitude_ = 0; // accumulated only until the token is sure to be out of range
};

namespace detail {

inline constexpr std::uint64_t two_to_the_53 = std::uint64_t{1} << 53;

// The float nearest digits * 10^power, for digits below 2^53 and power from -22 to 22, as a
// nonnegative number; -1 where this way cannot tell.
inline float rounded_through_double(std::uint64_t digits, std::int64_t power)
{
    // The digits are below 2^53 and every power of ten up to 10^22 is a double, so one
    // multiplication or division, rounded once, gives the double nearest digits * 10^power.
    // Rounding that to a float gives the float nearest digits * 10^power too, unless the double
    // lies exactly halfway between two floats: each such halfway point is a double itself, so
    // none lies strictly between the exact value and the double nearest to it, and when the
    // exact value is one, the double is it. Only a double halfway between two floats is then in
    // doubt, and the answer is -1 for it. Nothing here leaves the normal floats: a value that is
    // not zero lies between 10^-22 and 2^53 * 10^22, below 10^38.
    static constexpr double powers[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14,
        1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    // Both are computed and one is taken, rather than a branch that tables of factors with and
    // without decimals would get wrong half the time.
    const auto exact =
        static_cast<double>(static_cast<std::int64_t>(digits)); // below 2^53: exact, and signed is faster
    const double quotient = exact / powers[power < 0 ? -power : 0];
    const double product = exact * powers[power > 0 ? power : 0];
    const double value = power < 0 ? quotient : product;
    if (value == 0.0)
        return 0.0f;
    // A float keeps 24 of a double's 53 significant bits; halfway between two floats, the 25th
    // is 1 and all after it 0.
    constexpr std::uint64_t below_float = (std::uint64_t{1} << 29) - 1;
    if ((std::bit_cast<std::uint64_t>(value) & below_float) == std::uint64_t{1} << 28)
        return -1.0f;
    return static_cast<float>(value);
}

// A decimal in its commonest form, read a word at a time: a sign or none, one to 19 digits (all an
// std::uint64_t holds) with a point among them or not, then an exponent of one to three digits or
// none. Bytes after it are read, up to 48 from the start. Where it stops is the caller's to judge:
// the token must end there, and then no digit is left unread (sixteen are read in a row at most,
// and what stops a run of them is no digit).
struct PlainDecimal {
    const unsigned char* stop; // the byte after it; null where the bytes are no such decimal
    bool negative;
    std::uint64_t digits; // all its digits as one number, the point left out
    unsigned decimals;    // how many of them come after the point
    bool point;
    bool has_exponent;
    bool exponent_negative;
    std::uint64_t exponent;
};

inline PlainDecimal plain_decimal(const unsigned char* p)
{
    PlainDecimal plain{};
    plain.negative = *p == '-';
    p += is_sign(*p);
    const DigitRun whole = leading_digits_16(p);
    p += whole.count;
    plain.point = *p == '.';
    const DigitRun fraction = plain.point ? leading_digits_16(p + 1) : DigitRun{0, 0};
    p += plain.point + fraction.count;
    bool plain_exponent = true;
    plain.has_exponent = *p == 'e' || *p == 'E';
    if (plain.has_exponent) {
        plain.exponent_negative = p[1] == '-';
        p += 1 + is_sign(p[1]);
        const DigitRun exponent = leading_digits(p);
        p += exponent.count;
        plain_exponent = exponent.count - 1 < 3;
        plain.exponent = exponent.value;
    }
    // One verdict at the end rather than a branch for each way to fail: on a table of problems
    // every token passes.
    const unsigned count = whole.count + fraction.count;
    plain.digits = whole.value * powers_of_ten[fraction.count] + fraction.value;
    plain.decimals = fraction.count;
    plain.stop = plain_exponent && count - 1 < 19 ? p : nullptr;
    return plain;
}

} // namespace detail

// A float, from decimal text: an optional sign, digits with an optional point, an optional
// exponent ("1.5", "-.25", "5.", "3e-2"). It is rounded once, straight to the nearest float, ties
// to even, and must be finite: "inf", "infinity" and "nan" are named as not finite.
class DecimalParser : public TokenParser {
public:
    const unsigned char* take(const unsigned char* begin, const unsigned char* end);

    // The verdict on the bytes taken so far, as a whole token; the value is rounded from every
    // digit of it.
    ParsedDecimal result() const;
    // The double nearest the token, where it is a number (for --explain, which shows what a
    // solution in double computes from the same text).
    double nearest_double() const;

private:
    enum class Part : std::uint8_t { start, whole, fraction, exponent_mark, exponent_sign, exponent };

    // The bytes so far make a number, if the token ends here.
    bool complete() const
    {
        return !malformed_ && any_digit_ && part_ != Part::exponent_mark && part_ != Part::exponent_sign;
    }
    bool names_infinity_or_nan() const;
    const unsigned char* take_plain(const unsigned char* begin, const unsigned char* end);
    // The float nearest digits * 10^power for any digits and power, by the C++ library, where
    // detail::rounded_through_double cannot tell.
    ParsedDecimal rounded_by_from_chars(std::int64_t power) const;
    // The digits kept, as text from_chars reads: the sign, the digits, a sticky 1 for those
    // dropped, and the power of ten, which it adjusts for that 1 and clamps. `count` is the
    // number of digits written.
    static constexpr std::size_t condensed_size = 232;
    char* condensed(char* text, std::int64_t& power, int& count) const;

    // No float, and no point halfway between two floats, has more than 113 significant digits,
    // so the digits beyond the kept ones matter only by being nonzero: they are remembered as one
    // sticky digit, which rounds the same way as all of them would.
    static constexpr int digit_capacity = 200;
    // The first 19 of them are kept as a number, which 64 bits hold, and only the rest as text.
    static constexpr int leading_capacity = 19;
    // The exponent saturates where no token could make up for it with digits of its own (that
    // would take 10^17 bytes of them).
    static constexpr std::int64_t exponent_limit = 100000000000000000;

    Part part_ = Part::start;
    bool negative_ = false;
    bool any_digit_ = false;
    bool sticky_ = false;
    bool exponent_negative_ = false;
    bool malformed_ = false;
    int digit_count_ = 0;             // significant digits kept
    std::uint64_t leading_value_ = 0; // the value of the first leading_capacity of them
    std::int64_t scale_ = 0;          // the power of ten of the last kept digit, before the exponent
    std::int64_t exponent_ = 0;
    char later_digits_[digit_capacity - leading_capacity]; // the kept digits after those, as text
};

// A whole token at once, for callers that hold it in memory. Every byte counts as part of the
// token: white space in it makes it no number.
ParsedInteger parse_integer(std::string_view token);
ParsedDecimal parse_decimal(std::string_view token);

} // namespace cli
