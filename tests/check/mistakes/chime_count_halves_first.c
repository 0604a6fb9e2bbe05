/* The strokes of a striking clock from hour a through hour b, halving a + b before the multiplication. */
#include <stdio.h>

int main(void)
{
    int a, b;
    scanf("%d%d", &a, &b);
    int result = (a + b) / 2 * (b - a + 1);
    printf("%d\n", result);
    return 0;
}
