#pragma once

// The two range checks of the programs' arithmetic. A step whose 32-bit result could overflow is
// done exactly in 64 bits, and these say whether what came out is an int again.

#include <cstdint>
#include <utility>

namespace cli {

// Whether a result computed exactly in 64 bits is an int.
constexpr bool fits_int(std::int64_t value)
{
    return std::in_range<int>(value);
}

// Whether a float truncates toward zero to an int: from -2^31 up to, not including, 2^31. Not a
// number does not.
constexpr bool truncates_to_int(float value)
{
    return value >= -2147483648.0f && value < 2147483648.0f;
}

} // namespace cli
