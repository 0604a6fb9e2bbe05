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

#include "cli/entry/entry.h"
#include "cli/run/answer.h"
#include "cli/usage/completion.h"
#include "cli/usage/manual.h"
#include "cli/usage/options.h"

#include <string>
#include <string_view>

namespace cli::detail {

namespace {

// Text as the inside of a C string literal.
std::string escaped(std::string_view text)
{
    std::string out;
    for (const char c : text) {
        if (c == '\n')
            out += "\\n";
        else if (c == '\t')
            out += "\\t";
        else if (c == '"' || c == '\\')
            out.append(1, '\\').append(1, c);
        else
            out += c;
    }
    return out;
}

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
        .append(escaped(program.example_input))
        .append("\t")
        .append(escaped(program.example_output))
        .append("\n");
}

} // namespace

int executable_main(int argc, char* argv[], const Binding& binding, const Judge& /*judge*/)
{
    Messages messages(binding.program.name);
    const std::string_view what = argc == 2 ? argv[1] : "";
    if (what == "manpage") {
        print(manual_page(binding));
    } else if (what == "list") {
        print(list_line(binding));
    } else if (what == "completion") {
        print(completion(binding.program));
    } else {
        messages.write("usage: NAME_describe manpage | list | completion\n");
        return 2;
    }
    return finish(standard_output, messages);
}

} // namespace cli::detail
