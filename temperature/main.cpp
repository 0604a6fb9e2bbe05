#include "cli.h"
#include "func.h"

#include <cstdio>

static constexpr cli::Program program = {
    "temperature",
    "usage: temperature [-h | --help]\n"
    "\n"
    "Reads one integer from standard input, degrees Celsius, and prints it in\n"
    "degrees Fahrenheit, then that value cut toward zero to whole degrees and\n"
    "converted back to Celsius, each with two decimals, in single precision.\n"
    "Above about 1193046463 degrees, or below -1193046592, the Fahrenheit value has\n"
    "no whole number among the integers and is reported as a result out of range.\n"
    "\n"
    "Example:\n"
    "  $ echo 37 | temperature\n"
    "  98.60\n"
    "  36.67\n",
    1,
};

int main(int argc, char* argv[])
{
    cli::start(argc, argv, program);
    const int tc = cli::read_integer();

    const float tf = fahr(tc);
    // The Fahrenheit value is cut to an Integer before it goes back. Only floats from -2^31 up
    // to below 2^31 truncate to one; the check comes before anything is printed, so there is
    // never half an answer.
    if (!(tf >= -2147483648.0f && tf < 2147483648.0f))
        cli::out_of_range();
    const int whole_f = static_cast<int>(tf);
    const float tc2 = celsius(whole_f);

    std::printf("%.2f\n", static_cast<double>(tf));
    std::printf("%.2f\n", static_cast<double>(tc2));
    return cli::finish();
}
