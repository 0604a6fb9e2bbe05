#include "cli.h"

#include <cstdint>
#include <cstdio>

static constexpr cli::Program program = {
    "monday",
    "usage: monday [-h | --help]\n"
    "\n"
    "Reads two integers from standard input, the number of the last day of a run\n"
    "of days and the number of a day that is a Monday, and prints how many Mondays\n"
    "fall from that day up to the last day, both included. The order matters: the\n"
    "last day comes first. A Monday after the last day leaves none.\n"
    "\n"
    "Example:\n"
    "  $ echo \"31 3\" | monday\n"
    "  5\n",
    2,
};

int main(int argc, char* argv[])
{
    cli::start(argc, argv, program);
    const int last = cli::read_integer();
    const int first = cli::read_integer();

    constexpr std::int64_t days_per_week = 7;
    // A Monday after the last day leaves no Monday in the run; the formula would count a
    // negative number, or one for a Monday less than a week after it.
    int count = 0;
    if (first <= last) {
        // The days between can pass the Integer range; in 64 bits they are exact, and a seventh
        // of them fits again.
        const std::int64_t days_after = static_cast<std::int64_t>(last) - first;
        count = static_cast<int>(days_after / days_per_week + 1);
    }

    std::printf("%d\n", count);
    return cli::finish();
}
