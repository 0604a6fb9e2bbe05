/* Area of a triangle as half the cross product of two sides, exactly, instead of by Heron's formula. */
#include <stdio.h>
#include <stdlib.h>

int main(void)
{
    int x1, y1, x2, y2, x3, y3;
    scanf("%d%d", &x1, &y1);
    scanf("%d%d", &x2, &y2);
    scanf("%d%d", &x3, &y3);
    /* in long long, so that the products of two differences cannot overflow */
    long long cross = (long long)(x2 - x1) * (y3 - y1) - (long long)(x3 - x1) * (y2 - y1);
    printf("%.3f\n", llabs(cross) / 2.0);
    return 0;
}
