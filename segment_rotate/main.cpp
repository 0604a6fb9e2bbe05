/*
 * Reads four coordinates, has rotateC reverse them in place, and prints them.
 */
#include "cli.h"
#include "func.h"

#include <cstdio>

static constexpr cli::Program program = {
    "segment_rotate",
    "usage: segment_rotate [-h | --help]\n"
    "\n"
    "Reads four integers from standard input, the coordinates x1 y1 x2 y2 of a\n"
    "segment, and prints them in reverse order: y2 x2 y1 x1.\n"
    "\n"
    "Example:\n"
    "  $ echo \"1 2 3 4\" | segment_rotate\n"
    "  4 3 2 1\n",
    4,
};

int main(int argc, char* argv[])
{
    cli::start(argc, argv, program);
    int x1 = cli::read_integer();
    int y1 = cli::read_integer();
    int x2 = cli::read_integer();
    int y2 = cli::read_integer();

    // From here on the names no longer match the input: x1 holds the y2 that was read, and y1 the
    // x2.
    rotateC(&x1, &y1, &x2, &y2);

    std::printf("%d %d %d %d\n", x1, y1, x2, y2);
    return cli::finish();
}
