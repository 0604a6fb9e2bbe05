// The entry of every program: its arguments decide what the run does, and the process ends here,
// with its exit status, the only way a program ends.

#include "cli/entry/entry.h"

#include "cli/batch/threads.h"
#include "cli/check/check.h"
#include "cli/check/exercise.h"
#include "cli/check/problems.h"
#include "cli/entry/arguments.h"
#include "cli/explain/explain.h"
#include "cli/run/answer.h"
#include "cli/usage/help.h"

#include <cstdlib>
#include <unistd.h>

namespace cli::detail {

namespace {

int run_program(int argc, char* argv[], const Binding& binding, const Judge& judge)
{
    const Program& program = binding.program;
    Messages messages(program.name);
    const std::optional<Arguments> arguments = parse_arguments(argc, argv, messages);
    if (!arguments) {
        // Made only now: a run that starts well has no work to do for it.
        messages.write(usage(program));
        return 2;
    }
    switch (arguments->mode) {
    case Mode::help:
        print(help(program, binding.kinds));
        return finish(standard_output, messages);
    case Mode::version:
        print(version(program));
        return finish(standard_output, messages);
    case Mode::explain:
        return explain(binding, messages);
    case Mode::check:
        return check(binding, judge, *arguments, messages);
    case Mode::grade:
        return grade(binding, judge, *arguments, messages);
    case Mode::generate:
        return generate(binding, judge, *arguments, messages);
    case Mode::single:
    case Mode::batch:
        break;
    }
    Input input(standard_output);
    Console console{input, standard_output, messages};
    const bool batch = arguments->mode == Mode::batch;
    // Batch mode takes to threads once the input comes in bulk, unless told to stay on one.
    const bool all_answered = batch && arguments->jobs != 1 ? answer_on_threads(binding, console, arguments->jobs)
                                                            : answer_problems(binding, console, batch);
    const int status = end_of_run(console, all_answered);
    input.give_back();
    return status;
}

// By the time a run ends, its output is written and standard output closed, and its messages
// went out as they were made: nothing is left in a stdio buffer, which the programs never use.
// All that exit would still do is run the destructors of the C++ library's own static objects,
// which would bring their code into memory for nothing: two page faults of every start. Under
// AddressSanitizer, exit also runs the leak checker, which is worth them.
[[noreturn]] void end(int status)
{
#if defined(__SANITIZE_ADDRESS__)
    std::exit(status);
#else
    _exit(status);
#endif
}

} // namespace

int executable_main(int argc, char* argv[], const Binding& binding, const Judge& judge)
{
    end(run_program(argc, argv, binding, judge));
}

} // namespace cli::detail
