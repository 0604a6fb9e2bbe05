/* A point shifted by an offset, in place: a coordinate the sum takes beyond the int range is
   an error, said on standard error, and no answer. */
#include <limits.h>
#include <stdio.h>

static int move(int* x, int* y, int dx, int dy)
{
    long long moved_x = (long long)*x + dx;
    long long moved_y = (long long)*y + dy;
    if (moved_x < INT_MIN || moved_x > INT_MAX || moved_y < INT_MIN || moved_y > INT_MAX)
        return 0;
    *x = (int)moved_x;
    *y = (int)moved_y;
    return 1;
}

int main(void)
{
    int x, y, dx, dy;
    if (scanf("%d%d%d%d", &x, &y, &dx, &dy) != 4)
        return 2;
    if (!move(&x, &y, dx, dy)) {
        fprintf(stderr, "point_move: result out of range\n");
        return 1;
    }
    printf("%d %d\n", x, y);
    return 0;
}
