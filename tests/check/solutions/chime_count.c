/* The strokes of a striking clock from hour a through hour b: the sum a + ... + b. */
#include <stdio.h>

int main(void)
{
    int a, b;
    scanf("%d%d", &a, &b);
    /* one of a + b and b - a + 1 is even, so the halving is exact */
    int result = ((a + b) * (b - a + 1)) / 2;
    printf("%d\n", result);
    return 0;
}
