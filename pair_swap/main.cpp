/*
 * Reads two integers, exchanges them in place through pointers and prints them.
 */
#include "cli.h"
#include "func.h"

#include <cstdio>

static constexpr cli::Program program = {
    "pair_swap",
    "usage: pair_swap [-h | --help]\n"
    "\n"
    "Reads two integers from standard input and prints them in exchanged order.\n"
    "\n"
    "Example:\n"
    "  $ echo \"1 2\" | pair_swap\n"
    "  2 1\n",
    2,
};

int main(int argc, char* argv[])
{
    cli::start(argc, argv, program);
    int a = cli::read_integer();
    int b = cli::read_integer();

    swap(&a, &b);

    // The arguments keep their order; the exchange shows because a now holds the second number
    // read.
    std::printf("%d %d\n", a, b);
    return cli::finish();
}
