/*
 * Reads a point and an offset, shifts the point in place and prints it, or reports a result out of
 * range.
 */
#include "cli.h"
#include "func.h"

#include <cstdio>

static constexpr cli::Program program = {
    "point_move",
    "usage: point_move [-h | --help]\n"
    "\n"
    "Reads four integers from standard input, a point x y and an offset dx dy, and\n"
    "prints the point shifted by the offset. A shifted coordinate beyond the\n"
    "integer range is reported as a result out of range.\n"
    "\n"
    "Example:\n"
    "  $ echo \"1 2 3 4\" | point_move\n"
    "  4 6\n",
    4,
};

int main(int argc, char* argv[])
{
    cli::start(argc, argv, program);
    int x = cli::read_integer();
    int y = cli::read_integer();
    const int dx = cli::read_integer();
    const int dy = cli::read_integer();

    // Tested before printing, since on false x and y still hold the unshifted point, as for x
    // 2147483647 and dx 1.
    if (!move(&x, &y, dx, dy))
        cli::out_of_range();

    std::printf("%d %d\n", x, y);
    return cli::finish();
}
