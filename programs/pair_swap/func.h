#pragma once

// swap, a and b are the exercise's own names, kept as the exercise states them so that the code
// reads beside it; elsewhere names are whole words.

// Exchanges the values of a and b, in place.
void swap(int* a, int* b);
