/* x and y exchanged in each point of a segment, y1 x1 y2 x2, instead of the four coordinates reversed. */
#include <stdio.h>

static void rotateC(int* p1, int* p2, int* p3, int* p4)
{
    int t = *p1;
    *p1 = *p2;
    *p2 = t;
    t = *p3;
    *p3 = *p4;
    *p4 = t;
}

int main(void)
{
    int x1, y1, x2, y2;
    scanf("%d%d%d%d", &x1, &y1, &x2, &y2);
    rotateC(&x1, &y1, &x2, &y2);
    printf("%d %d %d %d\n", x1, y1, x2, y2);
    return 0;
}
