/* A segment reflected through the origin: every coordinate changes sign. */
#include <stdio.h>

static void mirror_seg(int* x1, int* y1, int* x2, int* y2)
{
    *x1 = -*x1;
    *y1 = -*y1;
    *x2 = -*x2;
    *y2 = -*y2;
}

int main(void)
{
    int x1, y1, x2, y2;
    scanf("%d%d", &x1, &y1);
    scanf("%d%d", &x2, &y2);
    mirror_seg(&x1, &y1, &x2, &y2);
    printf("%d %d %d %d\n", x1, y1, x2, y2);
    return 0;
}
