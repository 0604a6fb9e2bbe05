#!/usr/bin/env bash
# The bash completion of every program: each file, sourced in a bash of its own, makes its
# function the program's completion, and for each partial command line below the function
# offers exactly the words listed. The function is called as bash calls it, with COMP_WORDS and
# COMP_CWORD set; nothing of bash-completion is needed.
#
#     tests/completion_test.sh COMPLETIONS_DIR BIN_DIR PROGRAM...
set -uo pipefail
export LC_ALL=C
completions=$(realpath "$1") bin=$(realpath "$2")
shift 2

# Where files are completed: an executable solution, a script that is not executable, a folder.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
printf '#!/bin/sh\n' >my_solution && chmod +x my_solution
touch solution.py
mkdir solutions

# A partial command line after the program's name, then what is offered for its last word,
# sorted. The words are split at blanks, and a line that ends in a blank completes an empty
# word. Each line is tried twice: with every = a word of its own, as bash splits words by
# default, and with = kept in its word, as when COMP_WORDBREAKS does not hold it.
cases=(
  # Options, short and long; none that is given already or does not go with one given.
  ' |--answers --batch --check --explain --format --generate --grade --help --jobs --memory --quiet --reports --seed --small --strict --timeout --version -a -b -h -j -n -q'
  ' -|--answers --batch --check --explain --format --generate --grade --help --jobs --memory --quiet --reports --seed --small --strict --timeout --version -a -b -h -j -n -q'
  ' --ge|--generate'
  ' --e|--explain'
  # --explain is a mode that takes no other option, and goes with no other mode.
  ' --explain -|'
  ' -b --e|'
  ' --check --e|'
  ' -b |--help --jobs --version -h -j'
  ' -bh -|--jobs --version -j'
  ' --batch --h|--help'
  ' --check -|--format --jobs --memory --quiet --seed --small --strict --timeout -j -n -q'
  ' --check -n 5 --seed 1 -|--format --jobs --memory --quiet --small --strict --timeout -j -q'
  ' --generate 5 -|--answers --format --seed --small -a'
  ' --generate 5 --answers -|--format --seed --small'
  ' -a --|--format --generate --seed --small'
  ' --strict --|--check --format --grade --jobs --memory --quiet --reports --seed --small --timeout'
  ' --seed 3 --|--answers --check --format --generate --grade --jobs --memory --quiet --reports --small --strict --timeout'
  ' -b --seed 3 -|'
  # A value: nothing to offer, whether in the next word, after an = or shortened.
  ' --generate |'
  ' -n |'
  ' --check -j |'
  ' --seed=|'
  ' --seed=12|'
  ' --tim |'
  # A value already given, in every form the program reads.
  ' --seed=12 --|--answers --check --format --generate --grade --jobs --memory --quiet --reports --small --strict --timeout'
  ' --tim 3 --|--check --format --grade --jobs --memory --quiet --reports --seed --small --strict'
  ' -j4 --|--batch --check --format --grade --help --memory --quiet --reports --seed --small --strict --timeout --version'
  ' --check -j 4 -n3 --|--format --memory --quiet --seed --small --strict --timeout'
  # With --check, the first operand is a command; after -- too, even with a dash.
  ' --check pair_s|pair_swap'
  ' --check -n 5 pair_s|pair_swap'
  ' --check -- pair_s|pair_swap'
  ' --check ./my|./my_solution'
  ' --check ./s|./solutions'
  ' --check ./|./my_solution ./solutions'
  # What follows the command is its own: files, never the program's options.
  ' --check python3 s|solution.py solutions'
  ' --check ./my_solution --|'
  ' --check -- -x s|solution.py solutions'
  # With --grade every operand is a solution, a file; its options are --check's and --reports.
  ' --grade -|--format --jobs --memory --quiet --reports --seed --small --strict --timeout -j -n -q'
  ' --grade s|solution.py solutions'
  ' --grade ./my_solution s|solution.py solutions'
  ' --grade -- -x s|solution.py solutions'
  # Without --check or --grade an operand has no place.
  ' 5 |'
  ' -- |'
)

# In a bash of its own for each program: the completion file, then every case.
# shellcheck disable=SC2016 # expanded by that bash
complete_each='
  file=$1 program=$2
  shift 2
  source "$file" || exit 1
  if [[ $(complete -p "$program") != "complete -F _$program $program" ]]; then
    echo "$program: the file does not make _$program its completion"
    exit 1
  fi
  failed=0
  for split in "=" ""; do
    for case in "$@"; do
      line=$program${case%%|*} expected=${case#*|}
      read -ra typed <<<"$line"
      [[ $line == *" " ]] && typed+=("")
      COMP_WORDS=()
      for word in "${typed[@]}"; do
        while [[ -n $split && $word == *=* ]]; do
          [[ -n ${word%%=*} ]] && COMP_WORDS+=("${word%%=*}")
          COMP_WORDS+=("=")
          word=${word#*=}
        done
        [[ -n $word || ${COMP_WORDS[-1]} != "=" ]] && COMP_WORDS+=("$word")
      done
      COMP_CWORD=$((${#COMP_WORDS[@]} - 1)) COMP_LINE=$line COMP_POINT=${#line}
      "_$program" "$program" "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
      sorted=()
      for word in "${COMPREPLY[@]}"; do
        i=${#sorted[@]}
        while ((i > 0)) && [[ ${sorted[i - 1]} > $word ]]; do
          sorted[i]=${sorted[i - 1]}
          i=$((i - 1))
        done
        sorted[i]=$word
      done
      offered=${sorted[*]}
      if [[ $offered != "$expected" ]]; then
        echo "$line<TAB>${split:+ (= a word of its own)}"
        echo "  expected: $expected"
        echo "  offered:  $offered"
        failed=1
      fi
    done
  done
  exit $failed
'

status=0
for program in "$@"; do
  PATH="$bin:/usr/bin:/bin" bash --norc --noprofile -c "$complete_each" completion \
    "$completions/$program" "$program" "${cases[@]}" || status=1
done
exit $status
