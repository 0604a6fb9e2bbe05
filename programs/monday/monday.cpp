#include "common/cli.h"

#include <cstdint>

static constexpr cli::Program program = {
    .name = "monday",
    .summary = "the Mondays from a given Monday up to the last day of a run of days",
    .numbers = "last first",
    .description = "They are the number of the last day of a run of days and the number of a day that is a "
                   "Monday. Prints how many Mondays fall from that day up to the last day, both included, one "
                   "every seven days. The order matters: the last day comes first. A Monday after the last day "
                   "leaves none.",
    .example_input = "31 3",
    .example_output = "5\n",
};

int main(int argc, char* argv[])
{
    return cli::run<program>(argc, argv, [](int last, int first) {
        constexpr std::int64_t days_per_week = 7;
        // A Monday after the last day leaves no Monday in the run; the formula would count a
        // negative number, or one for a Monday less than a week after it.
        int count = 0;
        if (first <= last) {
            // The days between can pass the range of int; in 64 bits they are exact, and a
            // seventh of them fits again.
            const std::int64_t days_after = static_cast<std::int64_t>(last) - first;
            count = static_cast<int>(days_after / days_per_week + 1);
        }
        cli::print(count, '\n');
    });
}
