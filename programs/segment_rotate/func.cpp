/*
 * Reverses four values in place by two exchanges, outer and inner.
 */
#include "func.h"

template <typename Integer>
void rotateC(Integer* p1, Integer* p2, Integer* p3, Integer* p4)
{
    // Both are saved before any write: 1 2 3 4 becomes 4 3 2 1.
    const Integer old_first = cli::named("old_first", *p1);
    const Integer old_third = cli::named("old_third", *p3);
    *p1 = *p4;
    *p3 = *p2;
    *p2 = old_third;
    *p4 = old_first;
}

// As the exercise states it, and noted, for --explain.
template void rotateC(int* p1, int* p2, int* p3, int* p4);
template void rotateC(cli::Noted<int>* p1, cli::Noted<int>* p2, cli::Noted<int>* p3, cli::Noted<int>* p4);
