#include "common/cli.h"
#include "func.h"

static constexpr cli::Program program = {
    .name = "triangle_area",
    .summary = "the area of a triangle with integer corners",
    .numbers = "x1 y1 x2 y2 x3 y3",
    .description = "They are the corners (x1, y1), (x2, y2) and (x3, y3) of a triangle. Prints its area with "
                   "three decimals, by Heron's formula from the three side lengths, each step rounded to "
                   "single precision. A flat triangle has the area 0.000.",
    .example_input = "0 0 4 0 0 3",
    .example_output = "6.000\n",
};

int main(int argc, char* argv[])
{
    return cli::run<program>(argc, argv, [](int x1, int y1, int x2, int y2, int x3, int y3) {
        const float area = area_geron(x1, y1, x2, y2, x3, y3);
        cli::print(cli::fixed(area, 3), '\n');
    });
}
