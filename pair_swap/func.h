#pragma once

// Exchanges the values of a and b, in place.
void swap(int* a, int* b);
