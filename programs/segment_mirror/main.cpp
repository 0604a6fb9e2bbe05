/*
 * Reflects a segment through mirror_seg, which negates both y in place, and prints the four
 * coordinates, or returns out of range when a negated y is no int. The x values pass through the
 * call unchanged. The answer and the listed mistakes differ only in which signs they change.
 */
#include "cli/cli.h"
#include "func.h"

#include <cstdint>
#include <string>

static constexpr cli::Program program = {
    .name = "segment_mirror",
    .summary = "a segment reflected across the x axis",
    .number_names = "x1 y1 x2 y2",
    .description = "They are the endpoints (x1, y1) and (x2, y2) of a segment. Prints the segment reflected "
                   "across the x axis: the same x, the y with its sign changed. A y of -2147483648 has no "
                   "reflection among the integers: a result out of range.",
    .example_input = "1 2 3 4",
    .example_output = "1 -2 3 -4\n",
};

// Segments anywhere, near the ends of the range, and with zeros.
static std::string problem(cli::Draw& draw)
{
    if (draw.chance(30))
        return cli::line({draw.small(), draw.small(), draw.small(), draw.small()});
    return cli::line({draw.integer(), draw.integer(), draw.integer(), draw.integer()});
}

// For 1 2 3 4 the answer is 1 -2 3 -4, and these print -1 2 -3 4, -1 -2 -3 -4 and 1 2 3 4. When
// both y are 0, the last one matches the answer.
static constexpr cli::Mistake<int, int, int, int> mistakes[] = {
    {"reflects across the y axis, changing the sign of x instead of y",
        [](int x1, int y1, int x2, int y2) {
            // Here x is negated, and -INT32_MIN overflows int, so such an x prints nothing.
            if (x1 != INT32_MIN && x2 != INT32_MIN)
                cli::printf("%d %d %d %d\n", -x1, y1, -x2, y2);
        }},
    {"changes the sign of every coordinate",
        [](int x1, int y1, int x2, int y2) {
            if (x1 != INT32_MIN && x2 != INT32_MIN)
                cli::printf("%d %d %d %d\n", -x1, -y1, -x2, -y2);
        }},
    {"prints the segment as it was read",
        [](int x1, int y1, int x2, int y2) { cli::printf("%d %d %d %d\n", x1, y1, x2, y2); }},
};

static constexpr cli::Exercise<int, int, int, int> exercise = {.problem = problem, .mistakes = mistakes};

int main(int argc, char* argv[])
{
    return cli::run<program, exercise>(
        argc, argv, [](cli::integer auto x1, cli::integer auto y1, cli::integer auto x2, cli::integer auto y2) {
            // The result must be tested before printing: on false the coordinates still hold the
            // segment as read, which would pass for an answer.
            if (!mirror_seg(&x1, &y1, &x2, &y2))
                return cli::out_of_range;
            cli::print(x1, ' ', y1, ' ', x2, ' ', y2, '\n');
            return cli::answered;
        });
}
