#!/usr/bin/env bash
# Runs the terminal sessions written in Markdown files and compares what they print. A session is
# a ```console block, indented or not: a line that starts with "$ " is a command, and the lines up
# to the next command or the end of the block are what it prints, standard output and standard
# error together, as a terminal shows them. Each command runs in a bash of its own, with the built
# programs first on PATH, in a folder made for the file (so a command may leave a file for the
# next); what it prints must be exactly what is written.
#
#     tests/doc_examples.sh BIN_DIR FILE.md...
set -uo pipefail
export LC_ALL=C
bin=$(realpath "$1")
shift

failures=0

# Runs one command and compares what it prints with what the file says it prints.
compare()
{
    local file=$1 line=$2 command=$3 expected=$4 printed
    printed=$(cd "$work" && PATH="$bin:$PATH" timeout 60 bash -c "$command" 2>&1 </dev/null; echo .)
    printed=${printed%.}
    if [[ $printed != "$expected" ]]; then
        echo "$file:$line: \$ $command"
        diff -u --label written --label printed <(printf '%s' "$expected") <(printf '%s' "$printed")
        failures=$((failures + 1))
    fi
}

for file in "$@"; do
    work=$(mktemp -d)
    sessions=0 in_session=0 number=0 command= expected= at=0 indent=
    while IFS= read -r text || [[ -n $text ]]; do
        number=$((number + 1))
        if ((!in_session)); then
            if [[ $text =~ ^( *)'```console'$ ]]; then
                in_session=1 sessions=$((sessions + 1)) indent=${BASH_REMATCH[1]}
            fi
            continue
        fi
        text=${text#"$indent"}
        if [[ $text == '```' || $text == '$ '* ]]; then
            [[ -n $command ]] && compare "$file" "$at" "$command" "$expected"
            command= expected=
            if [[ $text == '```' ]]; then
                in_session=0
            else
                command=${text#'$ '} at=$number
            fi
        elif [[ -z $command ]]; then
            echo "$file:$number: a session must begin with a command (\$ ...)"
            failures=$((failures + 1))
        else
            expected+=$text$'\n'
        fi
    done <"$file"
    rm -rf "$work"
    if ((in_session)); then
        echo "$file: a session is not closed with \`\`\`"
        failures=$((failures + 1))
    elif ((sessions == 0)); then
        echo "$file: no \`\`\`console session to run"
        failures=$((failures + 1))
    fi
done
((failures == 0)) || { echo "$failures failed"; exit 1; }
