#include "common/cli.h"
#include "func.h"

static constexpr cli::Program program = {
    .name = "minutes_clock",
    .summary = "a count of minutes as a time of day",
    .numbers = "m",
    .description = "It is a count of minutes after midnight. Prints the time of day it reaches on a 24-hour "
                   "clock as HH:MM; whole days are dropped. A negative count goes back from midnight: -1 is "
                   "23:59.",
    .example_input = "1500",
    .example_output = "01:00\n",
};

int main(int argc, char* argv[])
{
    return cli::run<program>(argc, argv, [](int m) {
        int h = 0;
        int mm = 0;
        min2time(m, &h, &mm);
        cli::print(cli::zero_padded(h, 2), ':', cli::zero_padded(mm, 2), '\n');
    });
}
