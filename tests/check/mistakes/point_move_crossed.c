/* A point shifted by an offset whose parts are crossed: dy is added to x and dx to y. */
#include <stdio.h>

static void move(int* x, int* y, int dx, int dy)
{
    *x = *x + dy;
    *y = *y + dx;
}

int main(void)
{
    int x, y, dx, dy;
    scanf("%d%d%d%d", &x, &y, &dx, &dy);
    move(&x, &y, dx, dy);
    printf("%d %d\n", x, y);
    return 0;
}
