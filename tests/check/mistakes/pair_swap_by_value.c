/* Two numbers exchanged by a function given copies: the caller's stay in the order read. */
#include <stdio.h>

static void swap(int a, int b)
{
    int t = a;
    a = b;
    b = t;
}

int main(void)
{
    int a, b;
    scanf("%d%d", &a, &b);
    swap(a, b);
    printf("%d %d\n", a, b);
    return 0;
}
