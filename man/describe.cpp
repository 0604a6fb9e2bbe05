// The entry of a program's describe tool: the program's own objects, its description included,
// linked with this in place of the usual entry and run at build time. It writes what is made
// from the program's description outside the program:
//
//     NAME_describe manpage   the manual page, section 1, in man(7) markup, from the same parts as
//                          its --help
//     NAME_describe list      its line of the list of programs: name, the kinds of its numbers (i an
//                          int, f a decimal number), its example input and output, separated by
//                          tabs, each as the text of a C string literal
//     NAME_describe completion
//                          its bash completion, from the same table of options as its --help

#include "cli/entry/entry.h"
#include "cli/run/answer.h"
#include "cli/usage/about.h"
#include "cli/usage/completion.h"
#include "cli/usage/options.h"

#include <cctype>
#include <cstdio>
#include <string>
#include <string_view>

namespace cli::detail {

namespace {

// Text as roff reads it: a backslash is \e, a minus sign or option dash \-, and a line that
// would start with a control character is shielded by \&. A hyphen inside a word stays.
std::string roff(std::string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool line_start = i == 0 || text[i - 1] == '\n';
        if (line_start && (c == '.' || c == '\''))
            out += "\\&";
        if (c == '\\') {
            out += "\\e";
        } else if (c == '-') {
            const bool in_word = i > 0 && i + 1 < text.size() &&
                std::isalpha(static_cast<unsigned char>(text[i - 1])) &&
                std::isalpha(static_cast<unsigned char>(text[i + 1]));
            out += in_word ? "-" : "\\-";
        } else {
            out += c;
        }
    }
    return out;
}

std::string upper(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

std::string page(const Binding& binding)
{
    const Program& program = binding.program;
    const std::span<const Kind> kinds = binding.kinds;
    std::string text;
    text.append(".TH ").append(upper(program.name)).append(" 1 ").append(package_date());
    text.append(" \"").append(package_name()).append(" ").append(package_version()).append("\" \"User Commands\"\n");
    text.append(".SH NAME\n").append(roff(program.name)).append(" \\- ").append(roff(program.summary)).append("\n");
    text.append(".SH SYNOPSIS\n");
    for (const unsigned char line : {run_line, check_line, generate_line})
        text.append(line == run_line ? "" : ".br\n").append(roff(synopsis(program, line))).append("\n");
    text.append(".SH DESCRIPTION\n").append(roff(reads_sentence(program, kinds))).append("\n");
    text.append(roff(program.description)).append("\n");
    text.append(".SH OPTIONS\n");
    for (const Option& option : options()) {
        text.append(".TP\n.B ")
            .append(roff(flags_of(option)))
            .append("\n")
            .append(roff(sentence(described(option))))
            .append("\n");
    }
    text.append(".SH \"BATCH MODE\"\n").append(roff(batch_mode())).append("\n");
    text.append(".SH \"CHECK MODE\"\n").append(roff(check_mode())).append("\n");
    text.append(".SH OUTPUT\n").append(roff(output_notes())).append("\n");
    text.append(".SH INPUT\n");
    for (const std::string_view rule : input_rules(kinds))
        text.append(".PP\n").append(roff(rule)).append("\n");
    text.append(".SH \"EXIT STATUS\"\n");
    for (const ExitStatus& status : exit_statuses()) {
        text.append(".TP\n.B ").append(std::to_string(status.status)).append("\n");
        text.append(roff(sentence(status.meaning))).append("\n");
    }
    text.append(".SH EXAMPLES\n.PP\n.RS\n.nf\n").append(roff(example_command(program))).append("\n");
    text.append(roff(program.example_output));
    text.append(".fi\n.RE\n");
    for (const ModeExample& example : mode_examples(program)) {
        text.append(".PP\n").append(roff(example.what)).append("\n.RS\n.nf\n$ ");
        text.append(roff(example.command)).append("\n.fi\n.RE\n");
    }
    return text;
}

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
        print(page(binding));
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
