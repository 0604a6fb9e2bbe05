#include "func.h"

void rotateC(int* p1, int* p2, int* p3, int* p4)
{
    const int old_first = *p1;
    const int old_third = *p3;
    *p1 = *p4;
    *p3 = *p2;
    *p2 = old_third;
    *p4 = old_first;
}
