#pragma once

// Reverses n taken as six decimal places, hundred-thousands down to units, printing a trace
// line "remainder | total" after each place and then the reversed number.
void print_revers(int n);
