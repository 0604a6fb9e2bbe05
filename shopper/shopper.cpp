#include "cli.h"

#include <cstdint>
#include <cstdio>

static constexpr cli::Program program = {
    "shopper",
    "usage: shopper [-h | --help]\n"
    "\n"
    "Reads two integers from standard input, a sum of money as whole units and\n"
    "hundredths, and prints how many items at 1.06 units (106 hundredths) each it\n"
    "buys, and the change in hundredths. The hundredths may be any integer; a\n"
    "negative sum keeps its sign in the change.\n"
    "\n"
    "Example:\n"
    "  $ echo \"5 0\" | shopper\n"
    "  4 76\n",
    2,
};

int main(int argc, char* argv[])
{
    cli::start(argc, argv, program);
    const int a = cli::read_integer();
    const int b = cli::read_integer();

    constexpr std::int64_t hundredths_per_unit = 100;
    constexpr std::int64_t price = 106;
    // The sum in hundredths reaches 101 * 2^31 in magnitude, past the Integer range, so it is
    // taken in 64 bits, where it is exact. What it gives always fits: |q| <= 101 * 2^31 / 106,
    // which is below 2^31, and the change is less than one price.
    const std::int64_t t = hundredths_per_unit * a + b;
    const std::int64_t q = t / price;
    const std::int64_t r = t - price * q;

    std::printf("%d %d\n", static_cast<int>(q), static_cast<int>(r));
    return cli::finish();
}
