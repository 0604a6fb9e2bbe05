#include "func.h"

void swap(int* a, int* b)
{
    const int old_first = *a;
    *a = *b;
    *b = old_first;
}
