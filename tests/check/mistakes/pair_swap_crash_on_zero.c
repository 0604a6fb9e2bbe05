/* Two numbers exchanged through pointers; a first number 0 sends a null pointer and the run dies of SIGSEGV. */
#include <stddef.h>
#include <stdio.h>

static void swap(int* a, int* b)
{
    int t = *a;
    *a = *b;
    *b = t;
}

int main(void)
{
    int a, b;
    scanf("%d%d", &a, &b);
    /* volatile, so the compiler cannot see the null pointer and the load really happens */
    int* volatile first = &a;
    if (a == 0)
        first = NULL;
    swap(first, &b);
    printf("%d %d\n", a, b);
    return 0;
}
