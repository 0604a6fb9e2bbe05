/* The two points of a segment exchanged, x2 y2 x1 y1, instead of the four coordinates reversed. */
#include <stdio.h>

static void rotateC(int* p1, int* p2, int* p3, int* p4)
{
    int old1 = *p1;
    int old2 = *p2;
    *p1 = *p3;
    *p2 = *p4;
    *p3 = old1;
    *p4 = old2;
}

int main(void)
{
    int x1, y1, x2, y2;
    scanf("%d%d%d%d", &x1, &y1, &x2, &y2);
    rotateC(&x1, &y1, &x2, &y2);
    printf("%d %d %d %d\n", x1, y1, x2, y2);
    return 0;
}
