#include "cli/cli.h"

#include <cstdint>
#include <string>
#include <string_view>

static constexpr cli::Program program = {
    .name = "monday",
    .summary = "the Mondays from a given Monday up to the last day of a run of days",
    .number_names = "last first",
    .description = "They are the number of the last day of a run of days and the number of a day that is a "
                   "Monday. Prints how many Mondays fall from that day up to the last day, both included, one "
                   "every seven days. The order matters: the last day comes first. A Monday after the last day "
                   "leaves none.",
    .example_input = "31 3",
    .example_output = "5\n",
};

// The days between an int, and a Monday up to the last day, or 7 to 13 days after it. A Monday
// after the last day leaves no Monday in this program; the exercise's formula, truncating toward
// zero, agrees only there, (-7 to -13) / 7 + 1 being 0, and counts one for a Monday less than a
// week after the last day and a negative number two weeks or more after it.
static bool defined(int last, int first)
{
    const std::int64_t days = std::int64_t{last} - first;
    return cli::fits_int(days) && (days >= 0 || (days <= -7 && days >= -13));
}

// A Monday on the last day, six and seven days before it, and seven, eight and thirteen days
// after it, where Python's // counts one less than C's /.
static constexpr std::string_view edges[] = {"0 0", "6 0", "7 0", "0 7", "0 8", "0 13"};

// Months as they are, a Monday on the last day, a week or more before it, one day more or less
// than whole weeks before it, a week or more after it, and any two days.
static std::string problem(cli::Draw& draw)
{
    switch (draw.below(6)) {
    case 0: {
        const int last = draw.one_of({28, 29, 30, 31});
        return cli::line({last, draw.within(1, 7)});
    }
    case 1: { // whole weeks before the last day, give or take a day
        const int first = draw.within(-100, 100);
        const int weeks = draw.within(0, 10);
        return cli::line({first + 7 * weeks + draw.within(-1, 1), first});
    }
    case 2: {
        const int day = draw.integer();
        return cli::line({day, day});
    }
    case 3:
        return cli::line({draw.within(0, 1000), draw.within(0, 1000)});
    case 4: { // a Monday 7 to 13 days after the last day
        const int last = draw.within(-100, 100);
        return cli::line({last, last + draw.within(7, 13)});
    }
    default:
        return cli::line({draw.integer(), draw.integer()});
    }
}

static constexpr cli::Mistake<int, int> mistakes[] = {
    {"leaves out the + 1 that counts the first Monday",
        [](int last, int first) { cli::printf("%d\n", (last - first) / 7); }},
    {"counts whole weeks rounding up, (last - first + 6) / 7",
        [](int last, int first) {
            // The days between fit an int, but six more need not.
            const std::int64_t days = std::int64_t{last} - first + 6;
            if (cli::fits_int(days))
                cli::printf("%d\n", static_cast<int>(days / 7));
        }},
    {"reads the Monday first and the last day second",
        [](int last, int first) {
            const std::int64_t count = (std::int64_t{first} - last) / 7 + 1;
            cli::printf("%d\n", static_cast<int>(count));
        }},
};

static constexpr cli::Exercise<int, int> exercise = {
    .defined = defined, .problem = problem, .mistakes = mistakes, .edges = edges};

int main(int argc, char* argv[])
{
    return cli::run<program, exercise>(argc, argv, [](cli::integer auto last, cli::integer auto first) {
        using Integer = decltype(last);
        using Wide = cli::Wide<Integer>;
        constexpr std::int64_t days_per_week = 7;
        if (first <= last) {
            // The days between can pass the range of int; in 64 bits they are exact, and a
            // seventh of them fits again.
            const Wide days_after = static_cast<Wide>(last) - first;
            cli::print(cli::named("count", static_cast<Integer>(days_after / days_per_week + 1)), '\n');
        } else {
            // A Monday after the last day leaves no Monday in the run; the formula would count a
            // negative number, or one for a Monday less than a week after it. Printed on a way of
            // its own, the 0 is a constant, which the formatting works out whole.
            cli::print(Integer{0}, '\n');
        }
    });
}
