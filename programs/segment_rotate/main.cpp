/*
 * Prints four coordinates in reverse order: rotateC rearranges the values in the lambda's own
 * variables, and the print that follows names them in their usual order. Every input has an
 * answer, since values only change places and no arithmetic can overflow.
 */
#include "cli/cli.h"
#include "func.h"

#include <string>

static constexpr cli::Program program = {
    .name = "segment_rotate",
    .summary = "the coordinates of a segment in reverse order",
    .number_names = "x1 y1 x2 y2",
    .description = "They are the coordinates of a segment. Prints them in reverse order: y2 x2 y1 x1.",
    .example_input = "1 2 3 4",
    .example_output = "4 3 2 1\n",
};

static std::string problem(cli::Draw& draw)
{
    if (draw.chance(40))
        return cli::line({draw.small(), draw.small(), draw.small(), draw.small()});
    return cli::line({draw.integer(), draw.integer(), draw.integer(), draw.integer()});
}

// For 1 2 3 4, where the answer is 4 3 2 1, these print 3 4 1 2, 2 1 4 3 and 1 2 3 4. Four equal
// coordinates would hide all three.
static constexpr cli::Mistake<int, int, int, int> mistakes[] = {
    {"exchanges the two points, x2 y2 x1 y1",
        [](int x1, int y1, int x2, int y2) { cli::printf("%d %d %d %d\n", x2, y2, x1, y1); }},
    {"exchanges x and y in each point, y1 x1 y2 x2",
        [](int x1, int y1, int x2, int y2) { cli::printf("%d %d %d %d\n", y1, x1, y2, x2); }},
    {"prints the coordinates as they were read",
        [](int x1, int y1, int x2, int y2) { cli::printf("%d %d %d %d\n", x1, y1, x2, y2); }},
};

static constexpr cli::Exercise<int, int, int, int> exercise = {.problem = problem, .mistakes = mistakes};

int main(int argc, char* argv[])
{
    return cli::run<program, exercise>(
        argc, argv, [](cli::integer auto x1, cli::integer auto y1, cli::integer auto x2, cli::integer auto y2) {
            rotateC(&x1, &y1, &x2, &y2);
            // After the call x1 holds the old y2 and y1 the old x2.
            cli::print(x1, ' ', y1, ' ', x2, ' ', y2, '\n');
        });
}
