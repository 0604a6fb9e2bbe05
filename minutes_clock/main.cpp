/*
 * Reads a count of minutes, has min2time split it into hour and minute, and prints them as a clock
 * time.
 */
#include "cli.h"
#include "func.h"

#include <cstdio>

static constexpr cli::Program program = {
    "minutes_clock",
    "usage: minutes_clock [-h | --help]\n"
    "\n"
    "Reads one integer from standard input, a count of minutes after midnight, and\n"
    "prints the time of day it reaches on a 24-hour clock as HH:MM; whole days are\n"
    "dropped. A negative count goes back from midnight: -1 is 23:59.\n"
    "\n"
    "Example:\n"
    "  $ echo 1500 | minutes_clock\n"
    "  01:00\n",
    1,
};

int main(int argc, char* argv[])
{
    cli::start(argc, argv, program);
    const int m = cli::read_integer();

    int h = 0;
    int mm = 0;
    min2time(m, &h, &mm);

    // Both fields are padded to two digits: 1500 less a day of 1440 leaves 60, printed as 01:00.
    std::printf("%02d:%02d\n", h, mm);
    return cli::finish();
}
