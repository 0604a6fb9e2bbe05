#include "common/cli.h"

#include <cstdint>
#include <cstdlib>

static constexpr cli::Program program = {
    .name = "scale_gap",
    .summary = "how far an integer moves when scaled by a factor and cut to a whole number",
    .numbers = "n x",
    .description = "Multiplies n by the factor x in single precision, cuts the product toward zero to an "
                   "integer, and prints how far that lies from n. A product or a gap beyond the integer range "
                   "is a result out of range.",
    .example_input = "100 1.5",
    .example_output = "50\n",
};

int main(int argc, char* argv[])
{
    return cli::run<program>(argc, argv, [](int n, float x) {
        // n becomes a float first, rounded when it is beyond 2^24; the product is rounded again.
        const float nf = static_cast<float>(n);
        const float scaled = nf * x;
        if (!cli::truncates_to_int(scaled))
            return cli::out_of_range;
        const int s = static_cast<int>(scaled);
        // The difference of two ints reaches 2^32 - 1; it is exact in 64 bits.
        const std::int64_t gap = std::abs(static_cast<std::int64_t>(s) - n);
        if (!cli::fits_int(gap))
            return cli::out_of_range;
        cli::print(static_cast<int>(gap), '\n');
        return cli::answered;
    });
}
