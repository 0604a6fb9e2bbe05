#include "cli/cli.h"
#include "func.h"

#include <string>

static constexpr cli::Program program = {
    .name = "minutes_clock",
    .summary = "a count of minutes as a time of day",
    .number_names = "m",
    .description = "It is a count of minutes after midnight. Prints the time of day it reaches on a 24-hour "
                   "clock as HH:MM; whole days are dropped. A negative count goes back from midnight: -1 is "
                   "23:59.",
    .example_input = "1500",
    .example_output = "01:00\n",
};

// Counts of minutes from midnight on: the turn of each hour and of each day, and their
// neighbours; counts of many days; and any count. A negative count goes back from midnight in
// this program, where the exercise's truncating remainders would print a negative hour.
static bool defined(int m)
{
    return m >= 0;
}

static std::string problem(cli::Draw& draw)
{
    switch (draw.below(5)) {
    case 0: { // the turn of an hour
        const int hours = draw.within(0, 24 * 3);
        return cli::line({hours * 60 + draw.within(-1, 1)});
    }
    case 1: { // the turn of a day
        const int days = draw.within(0, 400);
        return cli::line({days * 1440 + draw.within(-1, 1)});
    }
    case 2:
        return cli::line({draw.within(0, 1440)});
    case 3:
        return cli::line({draw.one_of({0, 59, 60, 61, 1439, 1440, 1441, 1500, 3000, INT32_MAX})});
    default:
        return cli::line({draw.within(0, INT32_MAX)});
    }
}

static constexpr cli::Mistake<int> mistakes[] = {
    {"does not drop whole days: the hour goes on past 23", [](int m) { cli::printf("%02d:%02d\n", m / 60, m % 60); }},
    {"does not fill the hour and the minute with zeros to two digits",
        [](int m) { cli::printf("%d:%d\n", m / 60 % 24, m % 60); }},
    {"fills the hour and the minute with blanks instead of zeros",
        [](int m) { cli::printf("%2d:%2d\n", m / 60 % 24, m % 60); }},
    {"counts the hours from 1 to 24, printing 24:00 instead of 00:00 at the turn of a day",
        [](int m) { cli::printf("%02d:%02d\n", (m / 60 - 1) % 24 + 1, m % 60); }},
};

static constexpr cli::Exercise<int> exercise = {.defined = defined, .problem = problem, .mistakes = mistakes};

int main(int argc, char* argv[])
{
    return cli::run<program, exercise>(argc, argv, [](cli::integer auto m) {
        decltype(m) h = 0;
        decltype(m) mm = 0;
        min2time(m, &h, &mm);
        cli::print(cli::zero_padded(h, 2), ':', cli::zero_padded(mm, 2), '\n');
    });
}
