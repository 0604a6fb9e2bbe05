/* shopper that takes a sum of exactly one price for one it cannot afford: <= where < belongs. */
#include <stdio.h>

int main(void)
{
    int a, b;
    if (scanf("%d%d", &a, &b) != 2)
        return 1;
    long long t = 100LL * a + b;
    if (t >= 0 && t <= 106)
        printf("0 %lld\n", t);
    else
        printf("%lld %lld\n", t / 106, t % 106);
    return 0;
}
