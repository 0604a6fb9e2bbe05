/*
 * Passes six integers from standard input to area_geron and prints the result; cli::finish
 * supplies the exit status.
 */
#include "cli.h"
#include "func.h"

#include <cstdio>

static constexpr cli::Program program = {
    "triangle_area",
    "usage: triangle_area [-h | --help]\n"
    "\n"
    "Reads six integers from standard input, the corners x1 y1 x2 y2 x3 y3 of a\n"
    "triangle, and prints its area with three decimals. The sides and Heron's\n"
    "formula are computed in single precision; a flat triangle has the area 0.000.\n"
    "\n"
    "Example:\n"
    "  $ echo \"0 0 4 0 0 3\" | triangle_area\n"
    "  6.000\n",
    6,
};

int main(int argc, char* argv[])
{
    cli::start(argc, argv, program);
    // Separate statements fix the reading order, which must match the usage text.
    const int x1 = cli::read_integer();
    const int y1 = cli::read_integer();
    const int x2 = cli::read_integer();
    const int y2 = cli::read_integer();
    const int x3 = cli::read_integer();
    const int y3 = cli::read_integer();

    // For 0 0 4 0 0 3 the sides are 4, 5 and 3, the half perimeter 6, and the root of 6*2*1*3
    // gives 6.
    const float area = area_geron(x1, y1, x2, y2, x3, y3);

    std::printf("%.3f\n", static_cast<double>(area));
    return cli::finish();
}
