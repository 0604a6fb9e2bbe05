#include "cli.h"

#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

static constexpr cli::Program program = {
    "scale_gap",
    "usage: scale_gap [-h | --help]\n"
    "\n"
    "Reads an integer n and a factor x from standard input, multiplies n by x in\n"
    "single precision, cuts the product toward zero to an integer, and prints how\n"
    "far that lies from n. The factor is decimal text (1.5, -.25, 5., 3e-2) rounded\n"
    "once to the nearest single-precision number; it must be finite. A product or\n"
    "gap beyond the integer range is reported as a result out of range.\n"
    "\n"
    "Example:\n"
    "  $ echo \"100 1.5\" | scale_gap\n"
    "  50\n",
    2,
};

int main(int argc, char* argv[])
{
    cli::start(argc, argv, program);
    const int n = cli::read_integer();
    const float x = cli::read_single();

    // n becomes a float first, rounded when it is beyond 2^24; the product is rounded again.
    const float nf = static_cast<float>(n);
    const float scaled = nf * x;
    // Only floats from -2^31 up to below 2^31 truncate to an Integer.
    if (!(scaled >= -2147483648.0f && scaled < 2147483648.0f))
        cli::out_of_range();
    const int s = static_cast<int>(scaled);
    // The difference of two Integers reaches 2^32 - 1; it is exact in 64 bits.
    const std::int64_t gap = std::abs(static_cast<std::int64_t>(s) - n);
    if (gap > INT_MAX)
        cli::out_of_range();

    std::printf("%d\n", static_cast<int>(gap));
    return cli::finish();
}
