// Rounding: the value of a decimal token, from the digits and the power of ten its scanning kept,
// rounded once to the nearest float.

#include "cli/text/parse.h"
#include "cli/text/precision.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <system_error>

namespace cli {

bool DecimalParser::names_infinity_or_nan() const
{
    if (text_.length > TokenText::capacity)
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
    if (!complete())
        return {0.0f, names_infinity_or_nan() ? ParseError::not_finite : ParseError::not_a_number};
    if (cannot_be_valid_)
        return {0.0f, ParseError::too_large_for_float};

    const std::int64_t power = scale_ + (exponent_negative_ ? -exponent_ : exponent_);
    if (!sticky_ && digit_count_ <= 16 && leading_value_ < detail::two_to_the_53 && power >= -22 && power <= 22) {
        if (const float value = detail::rounded_through_double(leading_value_, power); value >= 0.0f)
            return {std::copysign(value, negative_ ? -1.0f : 1.0f), ParseError::none};
    }
    return rounded_by_from_chars(power);
}

char* DecimalParser::condensed(char* text, std::int64_t& power, int& count) const
{
    // The condensed number, sign, digits and a power of ten.
    char* out = text;
    if (negative_)
        *out++ = '-';
    count = digit_count_;
    if (count == 0) {
        *out++ = '0';
        count = 1;
    } else {
        // The first digits are those of `leading`, which has no leading zero; the rest were kept
        // as they came.
        out = std::to_chars(out, out + 20, leading_value_).ptr;
        if (digit_count_ > leading_capacity)
            out = std::copy(later_digits_, later_digits_ + (digit_count_ - leading_capacity), out);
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
    return std::to_chars(out, text + condensed_size, power).ptr;
}

ParsedDecimal DecimalParser::rounded_by_from_chars(std::int64_t power) const
{
    // The condensed number goes to from_chars, which rounds it once, straight to the nearest
    // float, as scanf's %f does.
    char text[condensed_size];
    int count = 0;
    const char* const out = condensed(text, power, count);

    float value = 0.0f;
    const std::from_chars_result parsed = std::from_chars(text, out, value);
    if (parsed.ec == std::errc::result_out_of_range) {
        // from_chars leaves the value alone when it is out of range either way. The value lies
        // in [10^(count - 1 + power), 10^(count + power)): below 1 it went to zero, otherwise it
        // is too large.
        if (count + power > 0)
            return {0.0f, ParseError::too_large_for_float};
        return {negative_ ? -0.0f : 0.0f, ParseError::none};
    }
    if (!std::isfinite(value))
        return {0.0f, ParseError::too_large_for_float};
    return {value, ParseError::none};
}

double DecimalParser::nearest_double() const
{
    // From the same condensed number. The digits after the first 200 count only by being
    // nonzero, which decides every double of a token of up to 200 significant digits; a longer
    // one could in principle lie closer than they tell to the middle between two doubles.
    char text[condensed_size];
    std::int64_t power = scale_ + (exponent_negative_ ? -exponent_ : exponent_);
    int count = 0;
    const char* const end = condensed(text, power, count);
    double value = 0;
    std::from_chars(text, end, value);
    return value;
}

} // namespace cli
