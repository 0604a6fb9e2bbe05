#pragma once

// mirror_seg and the coordinates x1, y1, x2, y2 are the exercise's own names, kept as the exercise
// states them so that the code reads beside it; elsewhere names are whole words.
//
// Written once over the Integer type it is carried out in (cli/explain/noted.h): int, as the
// exercise states it, for every run, or numbers that note each step for --explain.

#include "cli/explain/noted.h"

// Reflects the segment from (x1, y1) to (x2, y2) across the x axis, in place: y1 and y2 change
// sign, x1 and x2 stay. Returns false, and changes nothing, when a y is -2147483648, whose
// negation is not an int.
template <typename Integer>
[[nodiscard]] bool mirror_seg(Integer* x1, Integer* y1, Integer* x2, Integer* y2);
