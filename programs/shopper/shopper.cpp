#include "common/cli.h"

#include <cstdint>

static constexpr cli::Program program = {
    .name = "shopper",
    .summary = "how many items at 1.06 a sum of money buys, and the change",
    .numbers = "a b",
    .description = "They are a sum of money as a whole units and b hundredths. Prints how many items at 1.06 "
                   "units (106 hundredths) each it buys, and the change in hundredths. The hundredths may be "
                   "any integer; a negative sum keeps its sign in the change.",
    .example_input = "5 0",
    .example_output = "4 76\n",
};

int main(int argc, char* argv[])
{
    return cli::run<program>(argc, argv, [](int a, int b) {
        constexpr std::int64_t hundredths_per_unit = 100;
        constexpr std::int64_t price = 106;
        // The sum in hundredths reaches 101 * 2^31 in magnitude, past the range of int, so it is
        // taken in 64 bits, where it is exact. What it gives always fits: |q| <= 101 * 2^31 / 106,
        // which is below 2^31, and the change is less than one price.
        const std::int64_t t = hundredths_per_unit * a + b;
        const std::int64_t q = t / price;
        const std::int64_t r = t - price * q;
        cli::print(static_cast<int>(q), ' ', static_cast<int>(r), '\n');
    });
}
