#pragma once

// mirror_seg and the coordinates x1, y1, x2, y2 are the exercise's own names, kept as the exercise
// states them so that the code reads beside it; elsewhere names are whole words.

// Reflects the segment from (x1, y1) to (x2, y2) across the x axis, in place: y1 and y2 change
// sign, x1 and x2 stay. Returns false, and changes nothing, when a y is -2147483648, whose
// negation is not an int.
[[nodiscard]] bool mirror_seg(int* x1, int* y1, int* x2, int* y2);
