/* Two numbers "exchanged" without a temporary: the first is overwritten before it is copied. */
#include <stdio.h>

static void swap(int* a, int* b)
{
    *a = *b;
    *b = *a;
}

int main(void)
{
    int a, b;
    scanf("%d%d", &a, &b);
    swap(&a, &b);
    printf("%d %d\n", a, b);
    return 0;
}
