/* How many items at 1.06 a sum buys, and the change, reading the hundredths before the whole units. */
#include <stdio.h>

int main(void)
{
    int a, b;
    scanf("%d%d", &b, &a);
    int t = 100 * a + b;
    int q = t / 106;
    int r = t - 106 * q;
    printf("%d %d\n", q, r);
    return 0;
}
