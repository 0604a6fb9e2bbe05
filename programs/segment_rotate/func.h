#pragma once

// rotateC, with its capital, and p1 to p4 are the exercise's own names, kept as the exercise
// states them so that the code reads beside it; elsewhere names are lower case whole words.
//
// Written once over the Integer type it is carried out in (cli/explain/noted.h): int, as the
// exercise states it, for every run, or numbers that note each assignment for --explain.

#include "cli/explain/noted.h"

// Puts the four values in reverse order, in place: the first is exchanged with the fourth and
// the second with the third.
template <typename Integer>
void rotateC(Integer* p1, Integer* p2, Integer* p3, Integer* p4);
