#!/usr/bin/env bash
# same_digits.sh REFERENCE_BIN BIN
#
# Feeds the same inputs, a few hundred per program drawn at random from every magnitude, to the
# programs of two builds and fails at the first difference in standard output, standard error
# or exit status. Two builds whose single-precision steps are the same print the same digits.
set -euo pipefail
reference=$1
build=$2
per_program=${3:-300}

# program:count of numbers it reads (scale_gap's second number is a factor)
programs="triangle_area:6 segment_mirror:4 point_move:4 segment_rotate:4 digit_reverse:1 pair_swap:2
          temperature:1 minutes_clock:1 shopper:2 monday:2 scale_gap:2 chime_count:2"

inputs() { # PROGRAM COUNT
  awk -v program="$1" -v count="$2" -v lines="$per_program" 'BEGIN {
    srand(20261221)
    for (line = 0; line < lines; ++line) {
      text = ""
      for (i = 0; i < count; ++i) {
        if (program == "scale_gap" && i == 1) {
          number = sprintf("%.*f", int(rand() * 9), (rand() - 0.5) * 10 ^ int(rand() * 8))
          if (rand() < 0.3) number = number "e" int(rand() * 20 - 10)
        } else {
          number = int(rand() * 10 ^ int(rand() * 11))
          if (number > 2147483647) number = 2147483647
          if (rand() < 0.5) number = -number
        }
        text = text (i ? " " : "") number
      }
      print text
    }
  }'
}

answer() { # BIN PROGRAM INPUT
  local status=0 out
  out=$(printf '%s\n' "$3" | "$1/$2" 2>&1) || status=$?
  printf '%s [exit %d]' "$out" "$status"
}

checked=0
for entry in $programs; do
  program=${entry%:*}
  while IFS= read -r input; do
    expected=$(answer "$reference" "$program" "$input")
    actual=$(answer "$build" "$program" "$input")
    if [ "$expected" != "$actual" ]; then
      printf '%s with input "%s":\n  %s: %s\n  %s: %s\n' "$program" "$input" \
        "$reference" "$expected" "$build" "$actual" >&2
      exit 1
    fi
    checked=$((checked + 1))
  done < <(inputs "$program" "${entry#*:}")
done
echo "same answers from both builds for $checked inputs"
