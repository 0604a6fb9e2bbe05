#include "cli/cli.h"
#include "func.h"

#include <cmath>
#include <cstdint>
#include <string>

static constexpr cli::Program program = {
    .name = "digit_reverse",
    .summary = "a number reversed, taken as six decimal places",
    .number_names = "n",
    .description = "Reverses it as six decimal places (leading zeros for a shorter n; the first place takes all "
                   "above it), printing after each place the remainder and the total so far, then the reversed "
                   "number and a blank. A negative n keeps its sign.",
    .example_input = "123456",
    .example_output = "23456 | 1\n3456 | 21\n456 | 321\n56 | 4321\n6 | 54321\n0 | 654321\n654321 \n",
};

// Numbers of six places and of fewer or more, with leading and trailing zeros, negative ones,
// and the ends of the range.
static std::string problem(cli::Draw& draw)
{
    switch (draw.below(5)) {
    case 0: { // six places, some of them zeros at either end
        const int places = draw.within(100000, 999999);
        const int fewer = places / draw.one_of({1, 10, 100});
        return cli::line({fewer * draw.one_of({1, 10, 100, 1000})});
    }
    case 1: { // a few places, with their leading zeros
        const int few = draw.within(-999, 999);
        return cli::line({few * draw.one_of({1, 10})});
    }
    case 2: { // seven places and more: the first takes everything above it
        const int many = draw.within(1000000, 2147483647);
        return cli::line({draw.chance(30) ? -many : many});
    }
    case 3:
        return cli::line({draw.one_of({0, 1, -1, 10, 100000, 1000000, -100000, 123456, INT32_MAX, INT32_MIN})});
    default:
        return cli::line({draw.integer()});
    }
}

// n / p rounded down, as Python's // divides.
static std::int64_t floored_quotient(std::int64_t n, std::int64_t p)
{
    const std::int64_t q = n / p;
    return n % p != 0 && n < 0 ? q - 1 : q;
}

static constexpr cli::Mistake<int> mistakes[] = {
    {"divides rounding down (floor, as Python's // and %) instead of toward zero",
        [](int n) {
            std::int64_t rest = n;
            std::int64_t total = 0;
            for (int i = 5; i >= 0; --i) {
                const auto p = static_cast<std::int64_t>(std::pow(10.0, static_cast<double>(i)));
                const std::int64_t d = floored_quotient(rest, p);
                total += d * static_cast<std::int64_t>(std::pow(10.0, static_cast<double>(5 - i)));
                rest -= d * p;
                cli::printf("%lld | %lld\n", static_cast<long long>(rest), static_cast<long long>(total));
            }
            cli::printf("%lld \n", static_cast<long long>(total));
        }},
    {"prints only the reversed number, without the line for each place",
        [](int n) {
            int total = 0;
            for (int i = 5; i >= 0; --i) {
                const int p = static_cast<int>(std::pow(10.0, static_cast<double>(i)));
                total += n / p * static_cast<int>(std::pow(10.0, static_cast<double>(5 - i)));
                n %= p;
            }
            cli::printf("%d \n", total);
        }},
};

// Small problems keep the exercise's six places, which are what it is about.
static constexpr cli::Exercise<int> exercise = {.problem = problem, .mistakes = mistakes, .small = 999999};

int main(int argc, char* argv[])
{
    return cli::run<program, exercise>(argc, argv, [](cli::integer auto n) { print_revers(n); });
}
