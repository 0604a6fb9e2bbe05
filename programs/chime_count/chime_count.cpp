#include "cli/cli.h"

#include <cstdint>
#include <string>

static constexpr cli::Program program = {
    .name = "chime_count",
    .summary = "the strokes of a striking clock from a first hour to a last",
    .number_names = "a b",
    .description = "They are a first and a last hour. Prints how many strokes a clock strikes from the first "
                   "hour through the last when it strikes each hour as many times as its number: the sum of "
                   "the whole numbers from a to b. A first hour after the last has no strokes; a sum beyond "
                   "the integer range is a result out of range.",
    .example_input = "1 12",
    .example_output = "78\n",
};

// Hours whose sum the exercise's int steps hold: a + b, b - a + 1 and their product. A first hour
// after the last has no strokes in this program, where the formula counts a negative number;
// it gives 0 only for a first hour just after the last.
static bool defined(int a, int b)
{
    const std::int64_t ends = std::int64_t{a} + b;
    const std::int64_t hours = std::int64_t{b} - a + 1;
    return a <= std::int64_t{b} + 1 && cli::fits_int(ends) && cli::fits_int(hours) && cli::fits_int(ends * hours);
}

// The hours of a clock, one hour alone, a first hour just after the last, negative hours, and
// sums as large as the int steps allow.
static std::string problem(cli::Draw& draw)
{
    switch (draw.below(5)) {
    case 0: {
        const int a = draw.within(0, 24);
        return cli::line({a, draw.within(a, 24)});
    }
    case 1: { // one hour, or a first hour just after the last
        const int b = draw.within(-1000, 1000);
        return cli::line({b + draw.within(0, 1), b});
    }
    case 2:
        return cli::line({draw.within(-100, 10), draw.within(-10, 100)});
    case 3: { // as far as the product still fits
        const int a = draw.within(-46340, 46340);
        return cli::line({a, draw.within(a, 46340)});
    }
    default:
        return cli::line({draw.integer(), draw.integer()});
    }
}

static constexpr cli::Mistake<int, int> mistakes[] = {
    {"counts b - a hours instead of b - a + 1",
        [](int a, int b) {
            const std::int64_t sum = (std::int64_t{a} + b) * (std::int64_t{b} - a) / 2;
            if (cli::fits_int(sum))
                cli::printf("%d\n", static_cast<int>(sum));
        }},
    {"halves a + b before multiplying, which loses the half of an odd sum",
        [](int a, int b) {
            const std::int64_t sum = (std::int64_t{a} + b) / 2 * (std::int64_t{b} - a + 1);
            if (cli::fits_int(sum))
                cli::printf("%d\n", static_cast<int>(sum));
        }},
    {"sums from 1 to b, leaving out the first hour a",
        [](int /*a*/, int b) {
            // b (b + 1) is an int step of its own: past 46340 either way it overflows, though
            // half of it would fit.
            const std::int64_t twice = std::int64_t{b} * (std::int64_t{b} + 1);
            if (cli::fits_int(twice))
                cli::printf("%d\n", static_cast<int>(twice / 2));
        }},
};

static constexpr cli::Exercise<int, int> exercise = {.defined = defined, .problem = problem, .mistakes = mistakes};

int main(int argc, char* argv[])
{
    return cli::run<program, exercise>(argc, argv, [](cli::integer auto a, cli::integer auto b) {
        using Integer = decltype(a);
        using Wide = cli::Wide<Integer>;
        if (a <= b) {
            // The closed formula of the arithmetic series. Its two factors each reach 2^32 and
            // their product 2^62, so all of it is done in 64 bits, where it is exact; one factor
            // is always even, so the halving is exact too. Only then must the sum fit an int.
            const Wide ends = static_cast<Wide>(a) + b;
            const Wide hours = static_cast<Wide>(b) - a + 1;
            const Wide result = cli::named("result", ends * hours / 2);
            if (!cli::fits_int(result))
                return cli::out_of_range;
            cli::print(static_cast<Integer>(result), '\n');
        } else {
            // With the first hour after the last there are no hours, and no strokes. Printed on a
            // way of its own, the 0 is a constant, which the formatting works out whole.
            cli::print(Integer{0}, '\n');
        }
        return cli::answered;
    });
}
