#include "func.h"

#include <climits>

bool mirror_seg([[maybe_unused]] int* x1, int* y1, [[maybe_unused]] int* x2, int* y2)
{
    // Two's complement has one more negative value than positive ones: -INT_MIN would overflow.
    if (*y1 == INT_MIN || *y2 == INT_MIN)
        return false;
    *y1 = -*y1;
    *y2 = -*y2;
    return true;
}
