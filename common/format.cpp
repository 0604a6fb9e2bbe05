#include "format.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace cli {

char* format_fixed(char* out, float value, int decimals)
{
    constexpr std::uint64_t powers_of_ten[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000};
    const std::uint64_t unit = powers_of_ten[decimals];
    // A float has 24 significant bits and 10^9 = 2^9 * 5^9 adds 21 more, so the product is exact
    // in double: no rounding happens before the one below.
    const double scaled = std::fabs(static_cast<double>(value)) * static_cast<double>(unit);
    if (!(scaled < 9223372036854775808.0)) // 2^63, or not a number
        return out + std::snprintf(out, formatted_size, "%.*f", decimals, static_cast<double>(value));

    // The fraction of a double is exact, so the comparisons with one half decide the rounding
    // exactly: to nearest, and a tie to the even neighbour.
    auto whole = static_cast<std::uint64_t>(scaled);
    const double fraction = scaled - static_cast<double>(whole);
    if (fraction > 0.5 || (fraction == 0.5 && whole % 2 == 1))
        ++whole;

    if (std::signbit(value))
        *out++ = '-';
    out = std::to_chars(out, out + 20, whole / unit).ptr;
    if (decimals > 0) {
        *out++ = '.';
        // The fraction digits, with their leading zeros.
        std::uint64_t digits = whole % unit;
        for (int i = decimals - 1; i >= 0; --i) {
            out[i] = static_cast<char>('0' + digits % 10);
            digits /= 10;
        }
        out += decimals;
    }
    return out;
}

char* format_integer(char* out, int value, int width)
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

} // namespace cli
