#include "common/cli.h"
#include "func.h"

static constexpr cli::Program program = {
    .name = "segment_rotate",
    .summary = "the coordinates of a segment in reverse order",
    .numbers = "x1 y1 x2 y2",
    .description = "They are the coordinates of a segment. Prints them in reverse order: y2 x2 y1 x1.",
    .example_input = "1 2 3 4",
    .example_output = "4 3 2 1\n",
};

int main(int argc, char* argv[])
{
    return cli::run<program>(argc, argv, [](int x1, int y1, int x2, int y2) {
        rotateC(&x1, &y1, &x2, &y2);
        cli::print(x1, ' ', y1, ' ', x2, ' ', y2, '\n');
    });
}
