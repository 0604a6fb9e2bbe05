#include "func.h"

#include "cli/run/range.h"

#include <cstdint>

bool mirror_seg([[maybe_unused]] int* x1, int* y1, [[maybe_unused]] int* x2, int* y2)
{
    // Two's complement has one more negative value than positive ones: the negation of
    // -2147483648 is no int. In 64 bits it is exact, and only a result that fits is stored.
    const std::int64_t mirrored_y1 = -static_cast<std::int64_t>(*y1);
    const std::int64_t mirrored_y2 = -static_cast<std::int64_t>(*y2);
    if (!cli::fits_int(mirrored_y1) || !cli::fits_int(mirrored_y2))
        return false;
    *y1 = static_cast<int>(mirrored_y1);
    *y2 = static_cast<int>(mirrored_y2);
    return true;
}
