/*
 * Prints the area of a triangle from its six integer coordinates, and describes the exercise
 * around it. The lambda in main gives the answer: area_geron, shown with three decimals. The
 * exercise table holds a test for which corners count, a generator of input lines and solutions
 * that are wrong on purpose. The test and some of those solutions share dist, heron_product or
 * area_geron with the answer, so a change to the rounding there moves them too.
 */
#include "cli/cli.h"
#include "func.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

static constexpr cli::Program program = {
    .name = "triangle_area",
    .summary = "the area of a triangle with integer corners",
    .number_names = "x1 y1 x2 y2 x3 y3",
    .description = "They are the corners (x1, y1), (x2, y2) and (x3, y3) of a triangle. Prints its area with "
                   "three decimals, by Heron's formula from the three side lengths, each step rounded to "
                   "single precision. A flat triangle has the area 0.000.",
    .example_input = "0 0 4 0 0 3",
    .example_output = "6.000\n",
};

// Corners whose differences an int holds, and whose product under the root is not below zero:
// where it is, the root of the rounded product prints "-nan" or "-0.000", and this program prints
// the area 0.000 instead.
static bool defined(int x1, int y1, int x2, int y2, int x3, int y3)
{
    for (const std::int64_t difference : {std::int64_t{x1} - x2, std::int64_t{y1} - y2, std::int64_t{x2} - x3,
             std::int64_t{y2} - y3, std::int64_t{x1} - x3, std::int64_t{y1} - y3}) {
        // A difference of -2^31 is an int but its absolute value is not: x1 = -2147483648 is
        // refused with x2 = 0 and passes this test with x2 = -1.
        if (!cli::fits_int(difference) || difference == INT32_MIN)
            return false;
    }
    // Not area_geron, which turns a product at or below zero into +0 and so hides the sign tested
    // next; -0 == 0 holds, hence the sign bit.
    const float p = heron_product(dist(x1, y1, x2, y2), dist(x2, y2, x3, y3), dist(x1, y1, x3, y3));
    return p > 0.0f || (p == 0.0f && !std::signbit(p));
}

// Small corners, where every area is a half or a whole number; thin triangles, where the rounding
// of each step shows; flat ones; and corners anywhere.
static std::string problem(cli::Draw& draw)
{
    switch (draw.below(6)) {
    case 0:
        return cli::line({draw.small(), draw.small(), draw.small(), draw.small(), draw.small(), draw.small()});
    case 1: { // thin: the third corner a little off the line through the first two
        const int x = draw.within(1, 3000);
        const int y = draw.within(0, 30);
        const int k = draw.within(2, 4);
        // With x = 1000, y = 10, k = 3 and offsets 1 and -1 the third corner is (3001, 29): sides
        // near 1000, 2001 and 3001, but an area of 505.
        return cli::line({0, 0, x, y, k * x + draw.within(-2, 2), k * y + draw.within(-3, 3)});
    }
    case 2: { // flat: three corners on a line
        const int dx = draw.within(-50, 50);
        const int dy = draw.within(-50, 50);
        const int x = draw.within(-1000, 1000);
        const int y = draw.within(-1000, 1000);
        return cli::line({x, y, x + dx, y + dy, x + draw.within(-3, 3) * dx, y + draw.within(-3, 3) * dy});
    }
    case 3:
        return cli::line(
            {draw.integer(), draw.integer(), draw.integer(), draw.integer(), draw.integer(), draw.integer()});
    default: {
        // From 2^24 on, floats no longer hold every integer. At the largest size differences reach
        // 2000000000, still an int.
        const int size = draw.one_of({100, 10000, 1000000, 1 << 24, 1000000000});
        return cli::line({draw.within(-size, size), draw.within(-size, size), draw.within(-size, size),
            draw.within(-size, size), draw.within(-size, size), draw.within(-size, size)});
    }
    }
}

static constexpr cli::Mistake<int, int, int, int, int, int> mistakes[] = {
    {"computes in double instead of float",
        [](int x1, int y1, int x2, int y2, int x3, int y3) {
            const auto side = [](int xa, int ya, int xb, int yb) {
                const double dx = static_cast<double>(xa) - static_cast<double>(xb);
                const double dy = static_cast<double>(ya) - static_cast<double>(yb);
                return std::sqrt(dx * dx + dy * dy);
            };
            const double ab = side(x1, y1, x2, y2);
            const double bc = side(x2, y2, x3, y3);
            const double ac = side(x1, y1, x3, y3);
            // The product below keeps the order of heron_product, so only the width of the
            // arithmetic differs.
            const double s = (ab + bc + ac) / 2;
            cli::printf("%.3f\n", std::sqrt((s - ab) * s * (s - bc) * (s - ac)));
        }},
    {"multiplies Heron's product as two pairs, s(s - ab) times (s - bc)(s - ac)",
        [](int x1, int y1, int x2, int y2, int x3, int y3) {
            const float ab = dist(x1, y1, x2, y2);
            const float bc = dist(x2, y2, x3, y3);
            const float ac = dist(x1, y1, x3, y3);
            const float s = (ab + bc + ac) / 2.0f;
            // heron_product multiplies one factor at a time; only the grouping differs here. Sides
            // 4, 5, 3 give 12 * 3 = 36 and the right 6.000, so it takes inputs where the rounding
            // differs to tell them apart.
            const float p = (s * (s - ab)) * ((s - bc) * (s - ac));
            cli::printf("%.3f\n", static_cast<double>(static_cast<float>(std::sqrt(static_cast<double>(p)))));
        }},
    {"computes the exact area, half the cross product, instead of Heron's formula in float",
        [](int x1, int y1, int x2, int y2, int x3, int y3) {
            // For corners that defined accepts, each product stays below 2^62 in magnitude, so
            // their difference fits in 64 bits. Its sign only tells which way the corners turn.
            const std::int64_t cross =
                (std::int64_t{x2} - x1) * (std::int64_t{y3} - y1) - (std::int64_t{x3} - x1) * (std::int64_t{y2} - y1);
            cli::printf("%.3f\n", static_cast<double>(std::llabs(cross)) / 2);
        }},
    {"prints two decimals instead of three",
        [](int x1, int y1, int x2, int y2, int x3, int y3) {
            cli::printf("%.2f\n", static_cast<double>(area_geron(x1, y1, x2, y2, x3, y3)));
        }},
};

static constexpr cli::Exercise<int, int, int, int, int, int> exercise = {
    .defined = defined,
    .problem = problem,
    .mistakes = mistakes,
};

int main(int argc, char* argv[])
{
    return cli::run<program, exercise>(argc, argv,
        [](cli::integer auto x1, cli::integer auto y1, cli::integer auto x2, cli::integer auto y2, cli::integer auto x3,
            cli::integer auto y3) {
            // func.cpp instantiates area_geron for int and cli::Noted<int> alone; another integer
            // type would compile here but not link.
            const auto area = cli::named("area", area_geron(x1, y1, x2, y2, x3, y3));
            cli::print(cli::fixed(area, 3), '\n');
        });
}
