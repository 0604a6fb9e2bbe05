#pragma once

// rotateC, with its capital, and p1 to p4 are the exercise's own names, kept as the exercise
// states them so that the code reads beside it; elsewhere names are lower case whole words.

// Puts the four values in reverse order, in place: the first is exchanged with the fourth and
// the second with the third.
void rotateC(int* p1, int* p2, int* p3, int* p4);
