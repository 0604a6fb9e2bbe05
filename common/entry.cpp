// The entry of every program: its arguments decide what the run does, and its exit status is
// returned from here to main, the only way a program ends.

#include "common/entry.h"

#include "common/about.h"
#include "common/solve.h"

#include <string_view>

namespace cli::detail {

int entry(int argc, char* argv[], const Solver& solver)
{
    const Program& program = solver.program;
    Messages messages(program.name);
    bool help_wanted = false;
    bool version_wanted = false;
    bool batch = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "-h" || argument == "--help") {
            help_wanted = true;
        } else if (argument == "--version") {
            version_wanted = true;
        } else if (argument == "-b" || argument == "--batch") {
            batch = true;
        } else {
            messages.begin().append("unexpected argument ").append_quoted(argument);
            messages.send();
            messages.write(usage(program) + "\n");
            return 2;
        }
    }
    if (help_wanted || version_wanted) {
        print(help_wanted ? help(program, solver.kinds) : version(program));
        return finish(standard_output, messages);
    }

    Input input(standard_output);
    Console console{input, standard_output, messages};
    const int status = solve(solver, console, batch);
    input.give_back();
    return status;
}

} // namespace cli::detail
