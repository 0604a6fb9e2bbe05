/* A point shifted by an offset taken the wrong way: the offset is subtracted. */
#include <stdio.h>

static void move(int* x, int* y, int dx, int dy)
{
    *x = *x - dx;
    *y = *y - dy;
}

int main(void)
{
    int x, y, dx, dy;
    scanf("%d%d%d%d", &x, &y, &dx, &dy);
    move(&x, &y, dx, dy);
    printf("%d %d\n", x, y);
    return 0;
}
