#include "common/cli.h"
#include "func.h"

static constexpr cli::Program program = {
    .name = "segment_mirror",
    .summary = "a segment reflected across the x axis",
    .numbers = "x1 y1 x2 y2",
    .description = "They are the endpoints (x1, y1) and (x2, y2) of a segment. Prints the segment reflected "
                   "across the x axis: the same x, the y with its sign changed. A y of -2147483648 has no "
                   "reflection among the integers: a result out of range.",
    .example_input = "1 2 3 4",
    .example_output = "1 -2 3 -4\n",
};

int main(int argc, char* argv[])
{
    return cli::run<program>(argc, argv, [](int x1, int y1, int x2, int y2) {
        if (!mirror_seg(&x1, &y1, &x2, &y2))
            return cli::out_of_range;
        cli::print(x1, ' ', y1, ' ', x2, ' ', y2, '\n');
        return cli::answered;
    });
}
