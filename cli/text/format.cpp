#include "cli/text/format.h"

#include "cli/text/digits.h"
#include "cli/text/precision.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace cli {

namespace {

// Exactly `width` digits of value, which has no more, with leading zeros.
char* write_padded(char* out, std::uint64_t value, int width)
{
    for (int i = width - 1; i >= 0; --i) {
        out[i] = static_cast<char>('0' + value % 10);
        value /= 10;
    }
    return out + width;
}

// The digits of a whole number below 2^64, without leading zeros: eight at a time, the first part
// of one to four digits, and the parts after it with their zeros.
char* write_whole_64(char* out, std::uint64_t value)
{
    constexpr std::uint64_t ten_to_the_8 = 100000000;
    if (value < ten_to_the_8)
        return detail::write_below_10_to_the_8(out, static_cast<std::uint32_t>(value));
    const std::uint64_t low = detail::eight_digits(static_cast<std::uint32_t>(value % ten_to_the_8));
    value /= ten_to_the_8;
    if (value < ten_to_the_8) {
        out = detail::write_below_10_to_the_8(out, static_cast<std::uint32_t>(value));
    } else {
        const std::uint64_t middle = detail::eight_digits(static_cast<std::uint32_t>(value % ten_to_the_8));
        out = detail::write_below_10_to_the_8(out, static_cast<std::uint32_t>(value / ten_to_the_8));
        std::memcpy(out, &middle, sizeof middle);
        out += sizeof middle;
    }
    std::memcpy(out, &low, sizeof low);
    return out + sizeof low;
}

// The digits of a whole number below 2^128, as every float is, in parts of at most 19 digits, each
// converted in 64 bits.
char* write_whole(char* out, detail::uint128 value)
{
    constexpr std::uint64_t ten_to_the_19 = 10000000000000000000U;
    const auto low = static_cast<std::uint64_t>(value % ten_to_the_19);
    value /= ten_to_the_19;
    const auto middle = static_cast<std::uint64_t>(value % ten_to_the_19);
    const auto high = static_cast<std::uint64_t>(value / ten_to_the_19);
    char* const end = out + formatted_size;
    if (high != 0) {
        out = std::to_chars(out, end, high).ptr;
        out = write_padded(out, middle, 19);
        return write_padded(out, low, 19);
    }
    if (middle != 0) {
        out = std::to_chars(out, end, middle).ptr;
        return write_padded(out, low, 19);
    }
    return std::to_chars(out, end, low).ptr;
}

} // namespace

namespace detail {

char* format_fixed_general(char* out, float value, int decimals)
{
    if (!std::isfinite(value))
        return out + std::snprintf(out, formatted_size, "%.*f", decimals, static_cast<double>(value));
    if (std::signbit(value))
        *out++ = '-';
    const float magnitude = std::fabs(value);

    // From 2^24 up every float is a whole number, m * 2^e with m < 2^24 and e <= 104: its
    // digits are those of that integer, exactly, and its decimals are zeros. Below 2^64, which
    // holds every area of a triangle with int corners and every int, the integer is the float
    // converted, exactly.
    if (magnitude >= 16777216.0f) {
        if (magnitude < 18446744073709551616.0f) {
            out = write_whole_64(out, static_cast<std::uint64_t>(magnitude));
        } else {
            int exponent = 0;
            const float fraction = std::frexp(magnitude, &exponent); // magnitude = fraction * 2^exponent
            const auto mantissa = static_cast<std::uint32_t>(std::ldexp(fraction, 24));
            out = write_whole(out, static_cast<uint128>(mantissa) << (exponent - 24));
        }
        if (decimals > 0) {
            *out++ = '.';
            std::fill_n(out, 9, '0'); // as many as there may be decimals, for which there is room
            out += decimals;
        }
        return out;
    }

    // Below 2^24: here with nine decimals, more than the eight digits of format_fixed's own path.
    const std::uint64_t unit = detail::powers_of_ten[decimals];
    const std::uint64_t whole = scaled_and_rounded(magnitude, unit);
    out = write_below_10_to_the_8(out, static_cast<std::uint32_t>(whole / unit));
    if (decimals > 0) {
        *out++ = '.';
        out = write_padded(out, whole % unit, decimals);
    }
    return out;
}

char* format_padded_general(char* out, int value, int width)
{
    char digits[16];
    char* const end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    const char* first = digits;
    if (value < 0) {
        *out++ = '-';
        ++first;
        --width;
    }
    for (auto length = end - first; length < width; ++length)
        *out++ = '0';
    std::memcpy(out, first, static_cast<std::size_t>(end - first));
    return out + (end - first);
}

} // namespace detail

} // namespace cli
