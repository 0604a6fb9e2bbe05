#include "func.h"

#include "cli/run/range.h"

#include <cstdint>

bool move(int* x, int* y, int dx, int dy)
{
    // The sums are exact in 64 bits; only one that is an int again may be stored.
    const std::int64_t moved_x = static_cast<std::int64_t>(*x) + dx;
    const std::int64_t moved_y = static_cast<std::int64_t>(*y) + dy;
    if (!cli::fits_int(moved_x) || !cli::fits_int(moved_y))
        return false;
    *x = static_cast<int>(moved_x);
    *y = static_cast<int>(moved_y);
    return true;
}
