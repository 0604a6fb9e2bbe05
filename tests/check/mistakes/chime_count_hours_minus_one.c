/* The strokes of a striking clock from hour a through hour b, counting b - a hours. */
#include <stdio.h>

int main(void)
{
    int a, b;
    scanf("%d%d", &a, &b);
    /* the count of hours taken as b - a */
    int result = ((a + b) * (b - a)) / 2;
    printf("%d\n", result);
    return 0;
}
