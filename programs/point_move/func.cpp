#include "func.h"

#include "cli/run/range.h"

template <typename Integer>
bool move(Integer* x, Integer* y, Integer dx, Integer dy)
{
    using Wide = cli::Wide<Integer>;
    // The sums are exact in 64 bits; only one that is an int again may be stored.
    const Wide moved_x = cli::named("x", static_cast<Wide>(*x) + dx);
    const Wide moved_y = cli::named("y", static_cast<Wide>(*y) + dy);
    if (!cli::fits_int(moved_x) || !cli::fits_int(moved_y))
        return false;
    *x = static_cast<Integer>(moved_x);
    *y = static_cast<Integer>(moved_y);
    return true;
}

// As the exercise states it, and noted, for --explain.
template bool move(int* x, int* y, int dx, int dy);
template bool move(cli::Noted<int>* x, cli::Noted<int>* y, cli::Noted<int> dx, cli::Noted<int> dy);
