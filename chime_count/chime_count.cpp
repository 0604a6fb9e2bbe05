#include "cli.h"

#include <cstdint>
#include <cstdio>
#include <utility>

static constexpr cli::Program program = {
    "chime_count",
    "usage: chime_count [-h | --help]\n"
    "\n"
    "Reads two integers from standard input, a first and a last hour, and prints\n"
    "how many strokes a clock strikes from the first hour through the last when it\n"
    "strikes each hour as many times as its number: the sum of the whole numbers\n"
    "from the first to the last. A first hour after the last has no strokes; a sum\n"
    "beyond the integer range is reported as a result out of range.\n"
    "\n"
    "Example:\n"
    "  $ echo \"1 12\" | chime_count\n"
    "  78\n",
    2,
};

int main(int argc, char* argv[])
{
    cli::start(argc, argv, program);
    const int a = cli::read_integer();
    const int b = cli::read_integer();

    // With the first hour after the last there are no hours, and no strokes.
    std::int64_t result = 0;
    if (a <= b) {
        // The closed formula of the arithmetic series. Its two factors each reach 2^32 and their
        // product 2^62, so all of it is done in 64 bits, where it is exact; one factor is always
        // even, so the halving is exact too. Only then must the sum fit an Integer.
        const std::int64_t ends = static_cast<std::int64_t>(a) + b;
        const std::int64_t hours = static_cast<std::int64_t>(b) - a + 1;
        result = ends * hours / 2;
    }
    if (!std::in_range<int>(result))
        cli::out_of_range();

    std::printf("%d\n", static_cast<int>(result));
    return cli::finish();
}
