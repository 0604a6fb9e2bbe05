// Rounding: the value of a decimal token, from the digits and the power of ten its scanning kept,
// rounded once to the nearest float.

#include "common/parse.h"
#include "common/precision.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <system_error>

namespace cli {

namespace {

constexpr std::uint64_t two_to_the_53 = std::uint64_t{1} << 53;

} // namespace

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

inline float DecimalParser::rounded_through_double(std::uint64_t digits, std::int64_t power)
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

ParsedDecimal DecimalParser::result() const
{
    if (!complete())
        return {0.0f, names_infinity_or_nan() ? Problem::not_finite : Problem::not_a_number};
    if (cannot_be_valid_)
        return {0.0f, Problem::too_large_for_float};

    const std::int64_t power = scale_ + (exponent_negative_ ? -exponent_ : exponent_);
    if (!sticky_ && digit_count_ <= 16 && leading_value_ < two_to_the_53 && power >= -22 && power <= 22) {
        if (const float value = rounded_through_double(leading_value_, power); value >= 0.0f)
            return {std::copysign(value, negative_ ? -1.0f : 1.0f), Problem::none};
    }
    return rounded_by_from_chars(power);
}

ParsedDecimal DecimalParser::rounded_by_from_chars(std::int64_t power) const
{
    // The condensed number, sign, digits and a power of ten, goes to from_chars, which rounds it
    // once, straight to the nearest float, as scanf's %f does.
    char text[digit_capacity + 32];
    char* out = text;
    if (negative_)
        *out++ = '-';
    int count = digit_count_;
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

} // namespace cli
