#pragma once

// Parsing of the numbers a program reads: bytes in, a value or the problem with them out. Nothing
// here reads, writes, exits or keeps global state.
//
// A token is parsed as it streams past, in as many pieces as it arrives in, and is never held in
// memory whole: a parser keeps a few hundred bytes of state, however long the token. It stops
// taking bytes at the white space that ends the token, or as soon as no byte that could follow
// would make the token valid and it has taken enough of it to show in a message.

#include <cstddef>
#include <cstdint>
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
    unsigned char bytes[kept] = {};
    std::uint64_t length = 0;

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

// An int: an optional sign and decimal digits, nothing else, from -2147483648 to 2147483647.
class IntegerParser : public TokenParser {
public:
    // Takes bytes of the token from [begin, end) up to the white space that ends it, or until it
    // is settled. Returns the first byte not taken.
    const unsigned char* take(const unsigned char* begin, const unsigned char* end);

    // The verdict on the bytes taken so far, as a whole token.
    ParsedInteger result() const;

private:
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

    void add_digit(unsigned digit);
    void add_exponent_digit(unsigned digit);
    bool names_infinity_or_nan() const;

    // No float, and no point halfway between two floats, has more than 112 significant digits,
    // so the digits beyond the kept ones matter only by being nonzero: they are remembered as one
    // sticky digit, which rounds the same way as all of them would.
    static constexpr int kept = 200;
    // The exponent saturates where no token could make up for it with digits of its own (that
    // would take 10^17 bytes of them).
    static constexpr std::int64_t exponent_limit = 100000000000000000;

    Part part_ = Part::start;
    bool negative_ = false;
    bool any_digit_ = false;
    bool sticky_ = false;
    bool exponent_negative_ = false;
    bool malformed_ = false;
    int count_ = 0;          // significant digits kept
    std::int64_t scale_ = 0; // the power of ten of the last kept digit, before the exponent
    std::int64_t exponent_ = 0;
    char digits_[kept];
};

// A whole token at once, for callers that hold it in memory. Every byte counts as part of the
// token: white space in it makes it no number.
ParsedInteger parse_integer(std::string_view token);
ParsedDecimal parse_decimal(std::string_view token);

} // namespace cli
