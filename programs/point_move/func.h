#pragma once

// move, x, y, dx and dy are the exercise's own names, kept as the exercise states them so that the
// code reads beside it; elsewhere names are whole words.
//
// Written once over the Integer type it is carried out in (cli/explain/noted.h): int, as the
// exercise states it, for every run, or numbers that note each step for --explain.

#include "cli/explain/noted.h"

// Shifts the point (x, y) by the offset (dx, dy), in place. Returns false, and changes nothing,
// when a coordinate of the shifted point is not an int.
template <typename Integer>
[[nodiscard]] bool move(Integer* x, Integer* y, Integer dx, Integer dy);
