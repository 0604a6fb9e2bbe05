#pragma once

// min2time, m, h and mm are the exercise's own names, kept as the exercise states them so that the
// code reads beside it; elsewhere names are whole words.
//
// Written once over the Integer type it is carried out in (cli/explain/noted.h): int, as the
// exercise states it, for every run, or numbers that note each step for --explain.

#include "cli/explain/noted.h"

// The time of day m minutes after midnight, or before it for a negative m, on a 24-hour clock:
// the hour goes to *hours (0 to 23), the minute to *minutes (0 to 59).
template <typename Integer>
void min2time(Integer m, Integer* hours, Integer* minutes);
