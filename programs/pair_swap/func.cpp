#include "func.h"

template <typename Integer>
void swap(Integer* a, Integer* b)
{
    const Integer old_first = cli::named("old_first", *a);
    *a = *b;
    *b = old_first;
}

// As the exercise states it, and noted, for --explain.
template void swap(int* a, int* b);
template void swap(cli::Noted<int>* a, cli::Noted<int>* b);
