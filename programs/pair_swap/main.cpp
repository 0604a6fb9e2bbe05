/*
 * Reads two integers, has swap exchange them in place and prints them in their usual order, so the
 * reversal comes from swap alone. The same table of program, problem and mistakes goes to cli::run
 * as template arguments.
 */
#include "cli/cli.h"
#include "func.h"

#include <string>

static constexpr cli::Program program = {
    .name = "pair_swap",
    .summary = "two integers in exchanged order",
    .number_names = "a b",
    .description = "Prints them in exchanged order: b a.",
    .example_input = "1 2",
    .example_output = "2 1\n",
};

static std::string problem(cli::Draw& draw)
{
    // Equal numbers hide both mistakes below: 5 5 prints as 5 5 whether exchanged, left alone or
    // copied over.
    if (draw.chance(20)) {
        const int same = draw.integer();
        return cli::line({same, same});
    }
    return cli::line({draw.integer(), draw.integer()});
}

static constexpr cli::Mistake<int, int> mistakes[] = {
    {"prints the two numbers in the order they were read", [](int a, int b) { cli::printf("%d %d\n", a, b); }},
    {"copies one number over the other instead of exchanging them, through no temporary",
        [](int /*a*/, int b) { cli::printf("%d %d\n", b, b); }},
};

static constexpr cli::Exercise<int, int> exercise = {.problem = problem, .mistakes = mistakes};

int main(int argc, char* argv[])
{
    return cli::run<program, exercise>(argc, argv, [](cli::integer auto a, cli::integer auto b) {
        swap(&a, &b);
        cli::print(a, ' ', b, '\n');
    });
}
