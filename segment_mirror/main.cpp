/*
 * Reads a segment's endpoints, has mirror_seg negate both y values in place, and prints the
 * result.
 */
#include "cli.h"
#include "func.h"

#include <cstdio>

static constexpr cli::Program program = {
    "segment_mirror",
    "usage: segment_mirror [-h | --help]\n"
    "\n"
    "Reads four integers from standard input, the endpoints x1 y1 x2 y2 of a\n"
    "segment, and prints the segment reflected across the x axis: the same x,\n"
    "the y with its sign changed. A y of -2147483648 has no reflection among the\n"
    "integers and is reported as a result out of range.\n"
    "\n"
    "Example:\n"
    "  $ echo \"1 2 3 4\" | segment_mirror\n"
    "  1 -2 3 -4\n",
    4,
};

int main(int argc, char* argv[])
{
    cli::start(argc, argv, program);
    // Separate statements fix the order of the reads; as arguments of one call they could run in
    // any order.
    int x1 = cli::read_integer();
    int y1 = cli::read_integer();
    int x2 = cli::read_integer();
    int y2 = cli::read_integer();

    // mirror_seg tests both y values before changing either, so on false all four are as read.
    if (!mirror_seg(&x1, &y1, &x2, &y2))
        cli::out_of_range();

    std::printf("%d %d %d %d\n", x1, y1, x2, y2);
    return cli::finish();
}
