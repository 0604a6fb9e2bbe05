#include "parse.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <system_error>

namespace cli {

std::string_view describe(Problem problem)
{
    switch (problem) {
    case Problem::none:
        break;
    case Problem::not_an_integer:
        return "expected an integer";
    case Problem::integer_too_large:
        return "integer too large";
    case Problem::integer_too_small:
        return "integer too small";
    case Problem::not_a_number:
        return "expected a number";
    case Problem::not_finite:
        return "not a finite number";
    case Problem::too_large_for_float:
        return "number too large for single precision";
    }
    return "no problem";
}

void TokenText::add(const unsigned char* begin, const unsigned char* end)
{
    const auto count = static_cast<std::uint64_t>(end - begin);
    if (length < kept) {
        const auto room = static_cast<std::size_t>(kept - length);
        std::memcpy(bytes + length, begin, std::min(room, static_cast<std::size_t>(count)));
    }
    length += count;
}

std::string_view TokenText::shown() const
{
    return {reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(std::min<std::uint64_t>(length, kept))};
}

namespace {

constexpr std::uint64_t two_to_the_31 = 2147483648;

// The digit a byte stands for, or a number above 9 for any other byte.
constexpr unsigned digit_of(unsigned char c)
{
    return static_cast<unsigned>(c) - '0';
}

constexpr bool is_sign(unsigned char c)
{
    return c == '+' || c == '-';
}

} // namespace

const unsigned char* IntegerParser::take(const unsigned char* begin, const unsigned char* end)
{
    const unsigned char* p = begin;
    for (; p != end; ++p) {
        const unsigned char c = *p;
        if (const unsigned digit = digit_of(c); digit < 10) {
            digits_ = true;
            // Past 2^31 no sign makes the magnitude an int, and more digits only make it larger.
            if (!certain_) {
                magnitude_ = magnitude_ * 10 + digit;
                certain_ = magnitude_ > two_to_the_31 || (magnitude_ == two_to_the_31 && !negative_);
            }
        } else if (is_space(c)) {
            break;
        } else if (is_sign(c) && text_.length == 0 && p == begin) {
            negative_ = c == '-';
        } else {
            other_ = true;
            certain_ = true;
        }
        if (certain_ && text_.length + static_cast<std::uint64_t>(p - begin) >= TokenText::kept) {
            ++p;
            break;
        }
    }
    text_.add(begin, p);
    return p;
}

ParsedInteger IntegerParser::result() const
{
    if (!digits_ || other_)
        return {0, Problem::not_an_integer};
    if (certain_)
        return {0, negative_ ? Problem::integer_too_small : Problem::integer_too_large};
    const std::int64_t value = negative_ ? -static_cast<std::int64_t>(magnitude_) : static_cast<std::int64_t>(magnitude_);
    return {static_cast<int>(value), Problem::none};
}

void DecimalParser::add_digit(unsigned digit)
{
    any_digit_ = true;
    const bool after_point = part_ == Part::fraction;
    if (count_ == 0 && digit == 0) { // a leading zero only moves the point
        if (after_point)
            --scale_;
    } else if (count_ < kept) {
        digits_[count_++] = static_cast<char>('0' + digit);
        if (after_point)
            --scale_;
    } else {
        sticky_ = sticky_ || digit != 0;
        if (!after_point)
            ++scale_;
    }
}

void DecimalParser::add_exponent_digit(unsigned digit)
{
    exponent_ = std::min<std::int64_t>(exponent_ * 10 + digit, exponent_limit);
    // The value is at least 10^(count - 1 + scale + exponent): from 10^39 on, no float holds it,
    // and digits to come only make the exponent larger.
    if (!exponent_negative_ && count_ > 0 && count_ - 1 + scale_ + exponent_ >= 39)
        certain_ = true;
}

const unsigned char* DecimalParser::take(const unsigned char* begin, const unsigned char* end)
{
    const unsigned char* p = begin;
    for (; p != end; ++p) {
        const unsigned char c = *p;
        if (is_space(c))
            break;
        if (!malformed_) {
            const unsigned digit = digit_of(c);
            if (part_ == Part::start) {
                part_ = Part::whole;
                if (is_sign(c)) {
                    negative_ = c == '-';
                    continue;
                }
            }
            if (digit < 10 && (part_ == Part::whole || part_ == Part::fraction)) {
                add_digit(digit);
            } else if (c == '.' && part_ == Part::whole) {
                part_ = Part::fraction;
            } else if ((c == 'e' || c == 'E') && (part_ == Part::whole || part_ == Part::fraction) && any_digit_) {
                part_ = Part::exponent_mark;
            } else if (is_sign(c) && part_ == Part::exponent_mark) {
                exponent_negative_ = c == '-';
                part_ = Part::exponent_sign;
            } else if (digit < 10 && part_ >= Part::exponent_mark) {
                part_ = Part::exponent;
                add_exponent_digit(digit);
            } else {
                malformed_ = true;
                certain_ = true;
            }
        }
        if (certain_ && text_.length + static_cast<std::uint64_t>(p - begin) >= TokenText::kept) {
            ++p;
            break;
        }
    }
    text_.add(begin, p);
    return p;
}

bool DecimalParser::names_infinity_or_nan() const
{
    if (text_.length > TokenText::kept)
        return false;
    std::string_view word = text_.shown();
    if (!word.empty() && is_sign(static_cast<unsigned char>(word.front())))
        word.remove_prefix(1);
    for (const std::string_view name : {"inf", "infinity", "nan"}) {
        if (word.size() == name.size() &&
            std::equal(word.begin(), word.end(), name.begin(), [](char a, char b) { return (a | 0x20) == b; }))
            return true;
    }
    return false;
}

ParsedDecimal DecimalParser::result() const
{
    if (malformed_ || !any_digit_ || part_ == Part::exponent_mark || part_ == Part::exponent_sign)
        return {0.0f, names_infinity_or_nan() ? Problem::not_finite : Problem::not_a_number};
    if (certain_)
        return {0.0f, Problem::too_large_for_float};

    // The condensed number, sign, digits and a power of ten, goes to from_chars, which rounds it
    // once, straight to the nearest float, as scanf's %f does.
    char text[kept + 32];
    char* out = text;
    if (negative_)
        *out++ = '-';
    std::int64_t power = scale_ + (exponent_negative_ ? -exponent_ : exponent_);
    int count = count_;
    if (count == 0) {
        *out++ = '0';
        count = 1;
    } else {
        out = std::copy(digits_, digits_ + count_, out);
    }
    if (sticky_) {
        *out++ = '1';
        ++count;
        --power;
    }
    // Past 10^100000 any mantissa of at most 201 digits is infinite as a float, and below
    // 10^-100000 zero: the clamp changes no result and keeps the text short.
    power = std::clamp<std::int64_t>(power, -100000, 100000);
    *out++ = 'e';
    out = std::to_chars(out, text + sizeof text, power).ptr;

    float value = 0.0f;
    const std::from_chars_result parsed = std::from_chars(text, out, value);
    if (parsed.ec == std::errc::result_out_of_range) {
        // from_chars leaves the value alone when it is out of range either way. The value lies
        // in [10^(count - 1 + power), 10^(count + power)): below 1 it went to zero, otherwise it
        // is too large.
        if (count + power > 0)
            return {0.0f, Problem::too_large_for_float};
        return {negative_ ? -0.0f : 0.0f, Problem::none};
    }
    if (!std::isfinite(value))
        return {0.0f, Problem::too_large_for_float};
    return {value, Problem::none};
}

ParsedInteger parse_integer(std::string_view token)
{
    IntegerParser parser;
    const auto* const begin = reinterpret_cast<const unsigned char*>(token.data());
    const auto* const end = begin + token.size();
    if (parser.take(begin, end) != end && !parser.settled())
        return {0, Problem::not_an_integer}; // white space inside
    return parser.result();
}

ParsedDecimal parse_decimal(std::string_view token)
{
    DecimalParser parser;
    const auto* const begin = reinterpret_cast<const unsigned char*>(token.data());
    const auto* const end = begin + token.size();
    if (parser.take(begin, end) != end && !parser.settled())
        return {0.0f, Problem::not_a_number}; // white space inside
    return parser.result();
}

} // namespace cli
