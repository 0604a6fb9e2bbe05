/* A point shifted by an offset, which says its error where the answer goes: on standard output,
   though it exits 1. */
#include <limits.h>
#include <stdio.h>

int main(void)
{
    int x, y, dx, dy;
    if (scanf("%d%d%d%d", &x, &y, &dx, &dy) != 4)
        return 2;
    long long moved_x = (long long)x + dx;
    long long moved_y = (long long)y + dy;
    if (moved_x < INT_MIN || moved_x > INT_MAX || moved_y < INT_MIN || moved_y > INT_MAX) {
        printf("error: out of range\n");
        return 1;
    }
    printf("%d %d\n", (int)moved_x, (int)moved_y);
    return 0;
}
