/* The four coordinates of a segment reversed into a copy, and the original printed. */
#include <stdio.h>

int main(void)
{
    int c[4], reversed[4];
    scanf("%d%d%d%d", &c[0], &c[1], &c[2], &c[3]);
    for (int i = 0; i < 4; i++)
        reversed[i] = c[3 - i];
    printf("%d %d %d %d\n", c[0], c[1], c[2], c[3]);
    return 0;
}
