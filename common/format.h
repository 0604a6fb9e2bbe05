#pragma once

// Formatting of answers into a buffer: the same characters as printf, faster. Nothing here
// writes anywhere but into the buffer it is given.

#include <charconv>
#include <cstddef>

namespace cli {

// The most any of these functions writes.
inline constexpr std::size_t formatted_size = 64;

// As printf("%.*f", decimals, static_cast<double>(value)), for decimals from 0 to 9: correctly
// rounded from the exact binary value, a tie going to the even digit, with a minus sign whenever
// the value is negative, even if it rounds to zero. Returns the end of what was written.
char* format_fixed(char* out, float value, int decimals);

// As printf("%0*d", width, value): at least `width` characters, zeros after the sign.
char* format_padded(char* out, int value, int width);

// As printf("%d", value).
inline char* format_integer(char* out, int value)
{
    return std::to_chars(out, out + 11, value).ptr;
}

} // namespace cli
