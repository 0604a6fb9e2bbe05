/* Two numbers in exchanged order, printed on standard error instead of standard output. */
#include <stdio.h>

int main(void)
{
    int a, b;
    scanf("%d%d", &a, &b);
    fprintf(stderr, "%d %d\n", b, a);
    return 0;
}
