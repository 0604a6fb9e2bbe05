/*
 * Reads one integer and hands it to print_revers, which does all the printing; main only frames it
 * with start and finish.
 */
#include "cli.h"
#include "func.h"

static constexpr cli::Program program = {
    "digit_reverse",
    "usage: digit_reverse [-h | --help]\n"
    "\n"
    "Reads one integer from standard input and reverses it taken as six decimal\n"
    "places, hundred-thousands down to units: a shorter number is padded with\n"
    "leading zeros, and the first place takes everything above it. Prints the\n"
    "remainder and the running total after each place, then the reversed number.\n"
    "\n"
    "Example:\n"
    "  $ echo 123456 | digit_reverse\n"
    "  23456 | 1\n"
    "  3456 | 21\n"
    "  456 | 321\n"
    "  56 | 4321\n"
    "  6 | 54321\n"
    "  0 | 654321\n"
    "  654321 \n",
    1,
};

int main(int argc, char* argv[])
{
    cli::start(argc, argv, program);
    const int n = cli::read_integer();

    // Leading zeros count as places: 42 is taken as 000042, so its reversal is 240000.
    print_revers(n);

    return cli::finish();
}
