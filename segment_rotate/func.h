#pragma once

// Puts the four values in reverse order, in place: the first is exchanged with the fourth and
// the second with the third.
void rotateC(int* p1, int* p2, int* p3, int* p4);
