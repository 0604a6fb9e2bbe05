/*
 * Writes the bash completion script of one program: a shell function and the command that
 * registers it. The function opens with arrays and numbers made here from the table of options,
 * followed by the fixed text `reading`, which uses them and so must come after them. The four
 * arrays run in parallel, index o meaning the same option in each, and check and grade are indexes
 * in that same order. The choice of what to offer is made later, in the shell, from the words
 * typed so far.
 */
#include "cli/usage/completion.h"

#include "cli/usage/options.h"

#include <string_view>

namespace cli::detail {

namespace {

// How the function reads the words before the one being completed, and what it offers for that
// one: the option names that may still come, nothing for the value of an option, with --check a
// command, a name on PATH or the path of a program, then files, since all that follows the
// command is its own, and with --grade files, the solutions. It needs
// nothing but bash itself (not bash-completion's helpers), so it also runs under zsh's
// bashcompinit.
constexpr std::string_view reading = R"(
    local cur=${COMP_WORDS[COMP_CWORD]} word name found count i j o offered
    local given=' ' value=0 ended=0 checking=0 grading=0 operand=0 runnable=0
    local taken=() action=()
    COMPREPLY=()

    for ((i = 1; i < COMP_CWORD; i++)); do
        word=${COMP_WORDS[i]}
        if ((value)); then
            # The value of the option before; bash splits --seed=5 into --seed, = and 5.
            [[ $word == = ]] || value=0
            continue
        fi
        if ((ended)) || [[ $word != -?* ]]; then
            operand=1 # with --check, the command to run; what follows it is its own
            break
        fi
        if [[ $word == -- ]]; then
            ended=1
            continue
        fi
        taken=()
        if [[ $word == --* ]]; then
            # A long option, its name whole or shortened while it stays unique.
            name=${word#--}
            name=${name%%=*}
            count=0
            for ((o = 0; o < ${#names[@]}; o++)); do
                [[ -n $name && ${names[o]} == "$name"* ]] || continue
                found=$o
                count=$((count + 1))
                [[ ${names[o]} == "$name" ]] && count=1 && break
            done
            ((count == 1)) || continue
            taken=("$found")
            [[ -n ${values[found]} && $word != *=* ]] && value=1
        else
            # Letters, bundled; one that takes a value takes the rest of the word, or the next.
            for ((j = 1; j < ${#word}; j++)); do
                for ((o = 0; o < ${#letters[@]}; o++)); do
                    [[ ${letters[o]} == "${word:$j:1}" ]] && break
                done
                ((o < ${#letters[@]})) || continue
                taken+=("$o")
                if [[ -n ${values[o]} ]]; then
                    ((j + 1 == ${#word})) && value=1
                    break
                fi
            done
        fi
        for o in "${taken[@]}"; do
            given+="$o "
            modes_left=$((modes_left & modes[o]))
            ((o == check)) && checking=1
            ((o == grade)) && grading=1
        done
    done

    if ((value)); then
        return 0 # a number: nothing to offer
    elif ((operand || ended)) && ((!checking && !grading)); then
        return 0 # an operand has no place without --check or --grade
    elif ((operand)) || { ((grading)) && [[ $ended == 1 || $cur != -* ]]; }; then
        action=(-f) # the command's arguments, or the solutions to grade
    elif [[ $ended == 1 || ($checking == 1 && $cur != -*) ]]; then
        # The command: a name on PATH, or a path to a program or to a folder on the way to one.
        if [[ $cur == */* ]]; then
            action=(-f)
            runnable=1
        else
            action=(-c)
        fi
    else
        # The options not given yet that go with every option given.
        offered=
        for ((o = 0; o < ${#names[@]}; o++)); do
            [[ $given != *" $o "* ]] && ((modes[o] & modes_left)) || continue
            [[ -n ${letters[o]} ]] && offered+=" -${letters[o]}"
            [[ -n ${names[o]} ]] && offered+=" --${names[o]}"
        done
        action=(-W "$offered")
    fi
    [[ ${action[0]} == -W ]] || compopt -o filenames 2>/dev/null
    while IFS= read -r word; do
        ((runnable)) && [[ ! -d $word && ! -x $word ]] && continue
        COMPREPLY+=("$word")
    done < <(compgen "${action[@]}" -- "$cur")
}
)";

// One field of every option, as the words of a bash array: (b h '' ...).
template <typename Field>
std::string array(Field field)
{
    // Each option adds exactly one word, with '' for an empty field; leaving it out would shift
    // all later options against the other arrays. Other words are written as they are, so a field
    // must hold no blanks and nothing that bash would expand.
    std::string words;
    for (const Option& option : options()) {
        const std::string word = field(option);
        words.append(words.empty() ? "" : " ").append(word.empty() ? "''" : word);
    }
    return "(" + words + ")";
}

} // namespace

std::string completion(const Program& program)
{
    const std::string name(program.name);
    // The distance from the start of the table is the index, which holds only while option_for
    // returns a reference into the very array that options() shows.
    const auto check = static_cast<std::size_t>(&option_for(Mode::check) - options().data());
    const auto grade = static_cast<std::size_t>(&option_for(Mode::grade) - options().data());

    std::string text = "# bash completion for " + name + ", made at build time from the table of options that makes\n";
    text += "# its --help and its manual page. In zsh, source it after\n";
    text += "# `autoload -U compinit bashcompinit && compinit && bashcompinit`.\n\n";
    // The brace opened here is closed by the last line of `reading`.
    text += "_" + name + "()\n{\n";
    text += "    # Each option's letter, long name and value ('' where it has none), and the modes it goes\n";
    text += "    # with (" + std::to_string(run_line) + " a run, " + std::to_string(check_line) + " --check, " +
        std::to_string(grade_line) + " --grade, " + std::to_string(generate_line) + " --generate, " +
        std::to_string(explain_line) + " --explain); the one at index check makes the first\n";
    text += "    # operand a command to run, the one at index grade every operand a solution.\n";
    // Letter 0 means none and must become an empty string: a string of one zero byte is not empty,
    // and array would not write '' for it.
    text += "    local letters=" + array([](const Option& option) {
        return option.letter == 0 ? std::string() : std::string(1, option.letter);
    }) + "\n";
    // A typed name may be a prefix that fits one option only. A full match wins at once, even
    // where longer names begin the same way.
    text += "    local names=" + array([](const Option& option) { return std::string(option.name); }) + "\n";
    // The shell code only asks whether a value is empty. In "-bj4", if j takes a value, the 4 is
    // that value and the next word is read as usual; "-bj" ends at j, so the next word is the
    // value.
    text += "    local values=" + array([](const Option& option) { return std::string(option.value); }) + "\n";
    // The bits are written as decimal numbers, which bash can combine with & directly.
    text += "    local modes=" + array([](const Option& option) { return std::to_string(option.lines); }) + "\n";
    // modes_left starts with every mode and keeps only the bits shared by all options given. After
    // an option with mask 3 and one with mask 2, it is 2, and options without that bit are no
    // longer offered.
    text += "    local check=" + std::to_string(check) + " grade=" + std::to_string(grade) +
        " modes_left=" + std::to_string(every_line) + "\n";
    text += reading;
    // On completion bash calls the function with the words in COMP_WORDS and takes the offers from
    // COMPREPLY, so the name here must match the one the function was opened with.
    text += "complete -F _" + name + " " + name + "\n";
    return text;
}

} // namespace cli::detail
