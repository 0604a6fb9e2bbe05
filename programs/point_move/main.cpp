/*
 * Adds an offset to a point through move and prints the result, or reports out of range when move
 * refuses. The lambda in main hands move the addresses of its own x and y, then turns the bool
 * into the outcome it returns to cli::run. The generated problems lean toward sums at the ends of
 * int, where that refusal matters.
 */
#include "cli/cli.h"
#include "func.h"

#include <algorithm>
#include <cstdint>
#include <string>

static constexpr cli::Program program = {
    .name = "point_move",
    .summary = "a point shifted by an offset",
    .number_names = "x y dx dy",
    .description = "They are a point (x, y) and an offset (dx, dy). Prints the point shifted by the offset. A "
                   "shifted coordinate beyond the integer range is a result out of range.",
    .example_input = "1 2 3 4",
    .example_output = "4 6\n",
};

// Points and offsets anywhere, and sums that land on or next to the ends of the range.
static std::string problem(cli::Draw& draw)
{
    switch (draw.below(3)) {
    case 0:
        return cli::line({draw.small(), draw.small(), draw.small(), draw.small()});
    case 1: { // x + dx at an end of the range, or one short of it
        const int x = draw.integer();
        const std::int64_t end = draw.chance(50) ? INT32_MAX : INT32_MIN;
        const std::int64_t short_by = draw.within(0, 1);
        // One short always means toward zero: down from INT32_MAX, up from INT32_MIN.
        const std::int64_t sum = end > 0 ? end - short_by : end + short_by;
        // The offset that reaches sum may itself be no int, so it is worked out in 64 bits and
        // clamped. With x = 100 and sum = 2147483647, dx is 2147483547 and the end is reached;
        // with x = -5 it would be 2147483652, is cut to 2147483647, and the sum stays at
        // 2147483642.
        const auto dx = static_cast<int>(std::clamp<std::int64_t>(sum - x, INT32_MIN, INT32_MAX));
        return cli::line({x, draw.integer(), dx, draw.small()});
    }
    default:
        return cli::line({draw.integer(), draw.integer(), draw.integer(), draw.integer()});
    }
}

static constexpr cli::Mistake<int, int, int, int> mistakes[] = {
    {"subtracts the offset instead of adding it",
        [](int x, int y, int dx, int dy) {
            // Widened before subtracting, as int overflow is undefined: 0 - INT32_MIN is
            // 2147483648, which fails fits_int, and nothing is printed.
            const std::int64_t moved_x = std::int64_t{x} - dx;
            const std::int64_t moved_y = std::int64_t{y} - dy;
            if (cli::fits_int(moved_x) && cli::fits_int(moved_y))
                cli::printf("%d %d\n", static_cast<int>(moved_x), static_cast<int>(moved_y));
        }},
    {"adds dy to x and dx to y",
        [](int x, int y, int dx, int dy) {
            const std::int64_t moved_x = std::int64_t{x} + dy;
            const std::int64_t moved_y = std::int64_t{y} + dx;
            if (cli::fits_int(moved_x) && cli::fits_int(moved_y))
                cli::printf("%d %d\n", static_cast<int>(moved_x), static_cast<int>(moved_y));
        }},
};

static constexpr cli::Exercise<int, int, int, int> exercise = {.problem = problem, .mistakes = mistakes};

int main(int argc, char* argv[])
{
    return cli::run<program, exercise>(
        argc, argv, [](cli::integer auto x, cli::integer auto y, cli::integer auto dx, cli::integer auto dy) {
            if (!move(&x, &y, dx, dy))
                return cli::out_of_range;
            // Reached only after both coordinates were stored, so a refused move prints no partial
            // point.
            cli::print(x, ' ', y, '\n');
            return cli::answered;
        });
}
