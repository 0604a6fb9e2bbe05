#include "cli/cli.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <numeric>
#include <string>

static constexpr cli::Program program = {
    .name = "scale_gap",
    .summary = "how far an integer moves when scaled by a factor and cut to a whole number",
    .number_names = "n x",
    .description = "Multiplies n by the factor x in single precision, cuts the product toward zero to an "
                   "integer, and prints how far that lies from n. A product or a gap beyond the integer range "
                   "is a result out of range.",
    .example_input = "100 1.5",
    .example_output = "50\n",
};

// Whole quantities and factors as people type them, products on or next to a whole number,
// where cutting and rounding part, quantities beyond 2^24, which a float cannot hold, and any.
static std::string problem(cli::Draw& draw)
{
    switch (draw.below(5)) {
    case 0:
        return cli::line({draw.within(-1000, 1000), draw.decimal()});
    case 1: { // x = k / n, so that n * x is k or next to it
        const int n = draw.within(-1000, 1000);
        const int k = draw.within(-5000, 5000);
        return cli::line({n, cli::Draw::text_of(static_cast<float>(k) / static_cast<float>(n == 0 ? 1 : n))});
    }
    case 2:
        return cli::line({draw.integer(), cli::Draw::text_of(static_cast<float>(draw.within(-40, 40)) / 8.0f)});
    case 3:
        return cli::line({draw.small(), draw.decimal()});
    default:
        return cli::line({draw.integer(), draw.decimal()});
    }
}

// Small quantities and factors of two places, and among them products that are whole in
// decimal, as 15 * 4.2 = 63: the float nearest the factor is often below it, and so the
// product, one float short of the whole number (62.999996), which cutting takes down by one
// more.
static std::string small_problem(cli::Draw& draw)
{
    if (draw.chance(50))
        return cli::line({draw.within(-100, 100), draw.hundredths(1000)});
    const int n = draw.within(1, 999);
    const int step = 100 / std::gcd(n, 100);
    const int hundredths = step * draw.within(1, 1000 / step);
    return cli::line(
        {draw.chance(30) ? -n : n, cli::Draw::hundredths_text(draw.chance(20) ? -hundredths : hundredths)});
}

// What a solution prints from its product, cut to an int as `cut` says.
static void print_gap(int n, float product, float (*cut)(float))
{
    const float whole = cut(product);
    if (cli::truncates_to_int(whole)) {
        const std::int64_t gap = std::llabs(static_cast<std::int64_t>(static_cast<int>(whole)) - n);
        if (cli::fits_int(gap))
            cli::printf("%d\n", static_cast<int>(gap));
    }
}

static constexpr cli::Mistake<int, cli::Decimal> mistakes[] = {
    {"reads the factor into a double and multiplies in double instead of float",
        [](int n, cli::Decimal x) {
            const double product = static_cast<double>(n) * x.as_double;
            if (std::fabs(product) < 2147483648.0) {
                const std::int64_t gap = std::llabs(static_cast<std::int64_t>(product) - n);
                if (cli::fits_int(gap))
                    cli::printf("%d\n", static_cast<int>(gap));
            }
        }},
    {"rounds the product to the nearest integer instead of cutting it toward zero",
        [](int n, cli::Decimal x) {
            print_gap(n, static_cast<float>(n) * x.value, [](float v) { return std::round(v); });
        }},
    {"cuts the product down (floor) instead of toward zero",
        [](int n, cli::Decimal x) {
            print_gap(n, static_cast<float>(n) * x.value, [](float v) { return std::floor(v); });
        }},
    {"prints the difference s - n without taking its absolute value",
        [](int n, cli::Decimal x) {
            const float product = static_cast<float>(n) * x.value;
            if (cli::truncates_to_int(product)) {
                const std::int64_t difference = std::int64_t{static_cast<int>(product)} - n;
                if (cli::fits_int(difference))
                    cli::printf("%d\n", static_cast<int>(difference));
            }
        }},
};

static constexpr cli::Exercise<int, float> exercise = {
    .problem = problem, .mistakes = mistakes, .small_problem = small_problem};

int main(int argc, char* argv[])
{
    return cli::run<program, exercise>(argc, argv, [](cli::integer auto n, cli::single auto x) {
        using Integer = decltype(n);
        using Single = decltype(x);
        using Wide = cli::Wide<Integer>;
        using std::abs;
        // n becomes a float first, rounded when it is beyond 2^24; the product is rounded again.
        const Single nf = static_cast<Single>(n);
        const Single scaled = nf * x;
        if (!cli::truncates_to_int(scaled))
            return cli::out_of_range;
        const Integer s = cli::named("s", static_cast<Integer>(scaled));
        // The difference of two ints reaches 2^32 - 1; it is exact in 64 bits.
        const Wide gap = cli::named("gap", abs(static_cast<Wide>(s) - n));
        if (!cli::fits_int(gap))
            return cli::out_of_range;
        cli::print(static_cast<Integer>(gap), '\n');
        return cli::answered;
    });
}
