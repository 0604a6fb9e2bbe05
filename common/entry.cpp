// The entry of every program: its arguments decide what the run does, and its exit status is
// returned from here to main, the only way a program ends.

#include "common/entry.h"

#include "common/about.h"
#include "common/check.h"
#include "common/options.h"
#include "common/problems.h"
#include "common/solve.h"

namespace cli::detail {

int entry(int argc, char* argv[], const Solver& solver)
{
    const Program& program = solver.program;
    Messages messages(program.name);
    const std::optional<Arguments> arguments = parse_arguments(argc, argv, messages);
    if (!arguments) {
        // Made only now: a run that starts well has no work to do for it.
        messages.write(usage(program));
        return 2;
    }
    switch (arguments->mode) {
    case Mode::help:
        print(help(program, solver.kinds));
        return finish(standard_output, messages);
    case Mode::version:
        print(version(program));
        return finish(standard_output, messages);
    case Mode::check:
        return check(solver, *arguments, messages);
    case Mode::generate:
        return generate(solver, *arguments, messages);
    case Mode::single:
    case Mode::batch:
        break;
    }
    Input input(standard_output);
    Console console{input, standard_output, messages};
    const int status = solve(solver, console, arguments->mode == Mode::batch, arguments->jobs);
    input.give_back();
    return status;
}

} // namespace cli::detail
