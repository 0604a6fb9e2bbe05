#pragma once

// swap, a and b are the exercise's own names, kept as the exercise states them so that the code
// reads beside it; elsewhere names are whole words.
//
// Written once over the Integer type it is carried out in (cli/explain/noted.h): int, as the
// exercise states it, for every run, or numbers that note each assignment for --explain.

#include "cli/explain/noted.h"

// Exchanges the values of a and b, in place.
template <typename Integer>
void swap(Integer* a, Integer* b);
