// The entry of a program's describe tool: the program's own objects, its description included,
// linked with this in place of the usual entry and run at build time. It writes what is made
// from the program's description outside the program:
//
//     NAME_describe manpage     the manual page, section 1, in man(7) markup, from the same
//                               parts as its --help (usage/manual.h)
//     NAME_describe list        its line of the list of programs: name, the kinds of its numbers
//                               (i an int, f a decimal number), its example input and output,
//                               separated by tabs, each as the text of a C string literal
//     NAME_describe completion  its bash completion, from the same table of options as its --help
//     NAME_describe mistakes    the mistakes --check knows of its exercise, the phrase of each on
//                               a line of its own, in the order they are declared: for the tests,
//                               which run a candidate with each one

#include "cli/check/exercise.h"
#include "cli/entry/entry.h"
#include "cli/run/answer.h"
#include "cli/text/quote.h"
#include "cli/usage/completion.h"
#include "cli/usage/manual.h"
#include "cli/usage/options.h"

#include <string>
#include <string_view>

namespace cli::detail {

namespace {

std::string list_line(const Binding& binding)
{
    const Program& program = binding.program;
    std::string kinds;
    for (const Kind kind : binding.kinds)
        kinds += kind == Kind::integer ? 'i' : 'f';
    return std::string(program.name)
        .append("\t")
        .append(kinds)
        .append("\t")
        .append(quoted(program.example_input, Quoting::c_string))
        .append("\t")
        .append(quoted(program.example_output, Quoting::c_string))
        .append("\n");
}

} // namespace

int executable_main(int argc, char* argv[], const Binding& binding, const Judge& judge)
{
    Messages messages(binding.program.name);
    const std::string_view what = argc == 2 ? argv[1] : "";
    if (what == "manpage") {
        print(manual_page(binding, judge.small));
    } else if (what == "list") {
        print(list_line(binding));
    } else if (what == "completion") {
        print(completion(binding.program));
    } else if (what == "mistakes") {
        for (const std::string_view mistake : judge.mistakes)
            print(mistake, '\n');
    } else {
        messages.write("usage: NAME_describe manpage | list | completion | mistakes\n");
        return 2;
    }
    return finish(standard_output, messages);
}

} // namespace cli::detail
