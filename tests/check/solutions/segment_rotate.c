/* The four coordinates of a segment put in reverse order, in place. */
#include <stdio.h>

static void rotateC(int* p1, int* p2, int* p3, int* p4)
{
    int old1 = *p1;
    int old3 = *p3;
    *p1 = *p4;
    *p3 = *p2;
    *p2 = old3;
    *p4 = old1;
}

int main(void)
{
    int x1, y1, x2, y2;
    scanf("%d%d%d%d", &x1, &y1, &x2, &y2);
    rotateC(&x1, &y1, &x2, &y2);
    printf("%d %d %d %d\n", x1, y1, x2, y2);
    return 0;
}
