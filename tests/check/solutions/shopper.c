/* How many items at 1.06 a sum buys, and the change in hundredths. */
#include <stdio.h>

int main(void)
{
    int a, b;
    scanf("%d%d", &a, &b);
    int t = 100 * a + b;
    int q = t / 106;
    int r = t - 106 * q;
    printf("%d %d\n", q, r);
    return 0;
}
