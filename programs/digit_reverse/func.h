#pragma once

// print_revers and its n are the exercise's own names, kept as the exercise states them (the
// truncated "reverse" included) so that the code reads beside it; elsewhere names are whole words.
//
// Written once over the Integer type it is carried out in (cli/explain/noted.h): int, as the
// exercise states it, for every run, or numbers that note each step for --explain.

#include "cli/explain/noted.h"

// Reverses n taken as six decimal places, hundred-thousands down to units, printing a trace
// line "remainder | total" after each place and then the reversed number.
template <typename Integer>
void print_revers(Integer n);

// 10^0 to 10^5, the weights of the six places: powers_of_ten[i] is 10^i.
extern const int powers_of_ten[6];
