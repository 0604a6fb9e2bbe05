#include "func.h"

#include "cli/run/range.h"

template <typename Integer>
bool mirror_seg([[maybe_unused]] Integer* x1, Integer* y1, [[maybe_unused]] Integer* x2, Integer* y2)
{
    using Wide = cli::Wide<Integer>;
    // Two's complement has one more negative value than positive ones: the negation of
    // -2147483648 is no int. In 64 bits it is exact, and only a result that fits is stored.
    const Wide mirrored_y1 = cli::named("y1", -static_cast<Wide>(*y1));
    const Wide mirrored_y2 = cli::named("y2", -static_cast<Wide>(*y2));
    if (!cli::fits_int(mirrored_y1) || !cli::fits_int(mirrored_y2))
        return false;
    *y1 = static_cast<Integer>(mirrored_y1);
    *y2 = static_cast<Integer>(mirrored_y2);
    return true;
}

// As the exercise states it, and noted, for --explain.
template bool mirror_seg(int* x1, int* y1, int* x2, int* y2);
template bool mirror_seg(cli::Noted<int>* x1, cli::Noted<int>* y1, cli::Noted<int>* x2, cli::Noted<int>* y2);
