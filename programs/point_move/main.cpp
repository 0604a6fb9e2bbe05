#include "common/cli.h"
#include "func.h"

static constexpr cli::Program program = {
    .name = "point_move",
    .summary = "a point shifted by an offset",
    .numbers = "x y dx dy",
    .description = "They are a point (x, y) and an offset (dx, dy). Prints the point shifted by the offset. A "
                   "shifted coordinate beyond the integer range is a result out of range.",
    .example_input = "1 2 3 4",
    .example_output = "4 6\n",
};

int main(int argc, char* argv[])
{
    return cli::run<program>(argc, argv, [](int x, int y, int dx, int dy) {
        if (!move(&x, &y, dx, dy))
            return cli::out_of_range;
        cli::print(x, ' ', y, '\n');
        return cli::answered;
    });
}
