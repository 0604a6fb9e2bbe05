/* How many items at 1.06 a sum buys, and the change, with the quotient rounded down (floor). */
#include <stdio.h>

int main(void)
{
    int a, b;
    scanf("%d%d", &a, &b);
    int t = 100 * a + b;
    /* quotient rounded toward minus infinity, as Python's // does */
    int q = t / 106;
    if (t % 106 != 0 && t < 0)
        q = q - 1;
    int r = t - 106 * q;
    printf("%d %d\n", q, r);
    return 0;
}
