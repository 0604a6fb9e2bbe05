#include "common/cli.h"

#include <cstdint>

static constexpr cli::Program program = {
    .name = "chime_count",
    .summary = "the strokes of a striking clock from a first hour to a last",
    .numbers = "a b",
    .description = "They are a first and a last hour. Prints how many strokes a clock strikes from the first "
                   "hour through the last when it strikes each hour as many times as its number: the sum of "
                   "the whole numbers from a to b. A first hour after the last has no strokes; a sum beyond "
                   "the integer range is a result out of range.",
    .example_input = "1 12",
    .example_output = "78\n",
};

int main(int argc, char* argv[])
{
    return cli::run<program>(argc, argv, [](int a, int b) {
        // With the first hour after the last there are no hours, and no strokes.
        std::int64_t result = 0;
        if (a <= b) {
            // The closed formula of the arithmetic series. Its two factors each reach 2^32 and
            // their product 2^62, so all of it is done in 64 bits, where it is exact; one factor
            // is always even, so the halving is exact too. Only then must the sum fit an int.
            const std::int64_t ends = static_cast<std::int64_t>(a) + b;
            const std::int64_t hours = static_cast<std::int64_t>(b) - a + 1;
            result = ends * hours / 2;
        }
        if (!cli::fits_int(result))
            return cli::out_of_range;
        cli::print(static_cast<int>(result), '\n');
        return cli::answered;
    });
}
