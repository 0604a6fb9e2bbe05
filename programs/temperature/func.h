#pragma once

// fahr, celsius, tc and whole_f are the exercise's own names, kept as the exercise states them so
// that the code reads beside it; elsewhere names are whole words.
//
// Each function is written once over the numbers it is carried out in, an Integer type and the
// types of its family (cli/explain/noted.h): int and float, as the exercise states them, for
// every run; numbers that note each step for --explain. For int, fahr is float fahr(int tc).

#include "cli/explain/noted.h"

// Degrees Celsius to degrees Fahrenheit, tc * 9 / 5 + 32 in single precision.
template <typename Integer>
cli::Single<Integer> fahr(Integer tc);

// Whole degrees Fahrenheit to degrees Celsius, (whole_f - 32) * 5 / 9 in single precision.
template <typename Integer>
cli::Single<Integer> celsius(Integer whole_f);
