#pragma once

// move, x, y, dx and dy are the exercise's own names, kept as the exercise states them so that the
// code reads beside it; elsewhere names are whole words.

// Shifts the point (x, y) by the offset (dx, dy), in place. Returns false, and changes nothing,
// when a coordinate of the shifted point is not an int.
[[nodiscard]] bool move(int* x, int* y, int dx, int dy);
