#include "cli/cli.h"

#include <cstdint>
#include <string>
#include <string_view>

static constexpr cli::Program program = {
    .name = "shopper",
    .summary = "how many items at 1.06 a sum of money buys, and the change",
    .number_names = "a b",
    .description = "They are a sum of money as a whole units and b hundredths. Prints how many items at 1.06 "
                   "units (106 hundredths) each it buys, and the change in hundredths. The hundredths may be "
                   "any integer; a negative sum keeps its sign in the change.",
    .example_input = "5 0",
    .example_output = "4 76\n",
};

// Sums the exercise can hold in an int: 100 a must be one, and 100 a + b too. (Where 100 a
// overflows and the sum does not, wrapping around twice, as most machines do, lands on the sum;
// but in C the first overflow is undefined already.)
static bool defined(int a, int b)
{
    return cli::fits_int(std::int64_t{100} * a) && cli::fits_int(std::int64_t{100} * a + b);
}

// No money, the sum that buys exactly one item and one hundredth less, and the same owed.
static constexpr std::string_view edges[] = {"0 0", "1 6", "1 5", "-1 -6", "-1 -5"};

// Sums of money as people give them, sums that pay for a whole number of items exactly or one
// hundredth short, hundredths of 100 or more, negative sums, and any.
static std::string problem(cli::Draw& draw)
{
    switch (draw.below(5)) {
    case 0:
        return cli::line({draw.within(0, 100), draw.within(0, 99)});
    case 1: { // the money equal to the price of some items, or a hundredth away
        const int items = draw.within(-1000, 1000);
        const int total = 106 * items + draw.within(-1, 1);
        const int a = draw.within(-20, 20);
        return cli::line({a, total - 100 * a});
    }
    case 2:
        return cli::line({draw.small(), draw.within(-300, 300)});
    case 3:
        return cli::line({draw.within(-21474836, 21474836), draw.within(-99, 99)});
    default:
        return cli::line({draw.integer(), draw.integer()});
    }
}

static constexpr cli::Mistake<int, int> mistakes[] = {
    {"divides rounding down (floor, as Python's // and %) instead of toward zero",
        [](int a, int b) {
            const int t = 100 * a + b;
            const int q = t / 106 - (t % 106 < 0 ? 1 : 0);
            // The change is 0 to 105, but 106 q can pass the end of the range on the way to it.
            const std::int64_t r = std::int64_t{t} - std::int64_t{106} * q;
            cli::printf("%d %d\n", q, static_cast<int>(r));
        }},
    {"reads the hundredths first and the whole units second",
        [](int a, int b) {
            const std::int64_t t = std::int64_t{100} * b + a;
            if (cli::fits_int(std::int64_t{100} * b) && cli::fits_int(t))
                cli::printf("%d %d\n", static_cast<int>(t / 106), static_cast<int>(t % 106));
        }},
};

static constexpr cli::Exercise<int, int> exercise = {
    .defined = defined, .problem = problem, .mistakes = mistakes, .edges = edges};

int main(int argc, char* argv[])
{
    return cli::run<program, exercise>(argc, argv, [](cli::integer auto a, cli::integer auto b) {
        using Integer = decltype(a);
        using Wide = cli::Wide<Integer>;
        constexpr std::int64_t hundredths_per_unit = 100;
        constexpr std::int64_t price = 106;
        // The sum in hundredths reaches 101 * 2^31 in magnitude, past the range of int, so it is
        // taken in 64 bits, where it is exact. What it gives always fits: |q| <= 101 * 2^31 / 106,
        // which is below 2^31, and the change is less than one price.
        const Wide t = cli::named("t", hundredths_per_unit * static_cast<Wide>(a) + b);
        const Wide q = cli::named("q", t / price);
        const Wide r = cli::named("r", t - price * q);
        cli::print(static_cast<Integer>(q), ' ', static_cast<Integer>(r), '\n');
    });
}
