#pragma once

// Shifts the point (x, y) by the offset (dx, dy), in place. Returns false, and changes nothing,
// when a coordinate of the shifted point is not an int.
[[nodiscard]] bool move(int* x, int* y, int dx, int dy);
