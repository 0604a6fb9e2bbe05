/* The strokes of a striking clock up to hour b, counted from hour 1 instead of from hour a. */
#include <stdio.h>

int main(void)
{
    int a, b;
    scanf("%d%d", &a, &b);
    (void)a;
    int result = b * (b + 1) / 2;
    printf("%d\n", result);
    return 0;
}
