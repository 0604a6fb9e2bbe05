#include "common/cli.h"
#include "func.h"

static constexpr cli::Program program = {
    .name = "digit_reverse",
    .summary = "a number reversed, taken as six decimal places",
    .numbers = "n",
    .description = "Reverses n taken as six decimal places, hundred-thousands down to units: a shorter number "
                   "is padded with leading zeros, and the first place takes all of n above it. Prints the "
                   "remainder and the running total after each place, then the reversed number and a blank. A "
                   "negative n keeps its sign in every place.",
    .example_input = "123456",
    .example_output = "23456 | 1\n3456 | 21\n456 | 321\n56 | 4321\n6 | 54321\n0 | 654321\n654321 \n",
};

int main(int argc, char* argv[])
{
    return cli::run<program>(argc, argv, [](int n) { print_revers(n); });
}
