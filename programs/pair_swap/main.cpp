#include "common/cli.h"
#include "func.h"

static constexpr cli::Program program = {
    .name = "pair_swap",
    .summary = "two integers in exchanged order",
    .numbers = "a b",
    .description = "Prints them in exchanged order: b a.",
    .example_input = "1 2",
    .example_output = "2 1\n",
};

int main(int argc, char* argv[])
{
    return cli::run<program>(argc, argv, [](int a, int b) {
        swap(&a, &b);
        cli::print(a, ' ', b, '\n');
    });
}
