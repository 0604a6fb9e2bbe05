/* Area of a triangle from its three integer corners, by Heron's formula in float. */
#include <math.h>
#include <stdio.h>
#include <stdlib.h>

static float dist(int x1, int y1, int x2, int y2)
{
    int dx = abs(x1 - x2);
    int dy = abs(y1 - y2);
    float fx = (float)dx;
    float fy = (float)dy;
    float xx = fx * fx;
    float yy = fy * fy;
    float q = xx + yy;
    /* the root is taken in double and rounded once to float */
    return (float)sqrt((double)q);
}

static float area_geron(int x1, int y1, int x2, int y2, int x3, int y3)
{
    float ab = dist(x1, y1, x2, y2);
    float bc = dist(x2, y2, x3, y3);
    float ac = dist(x1, y1, x3, y3);

    /* every sum, difference, product and quotient rounded to float before the next */
    float s = ab + bc;
    s = s + ac;
    s = s / 2.0f;

    float p = (s - ab) * s;
    p = p * (s - bc);
    p = (s - ac) * p;

    /* no clamp: a product rounded below zero gives a NaN */
    return (float)sqrt((double)p);
}

int main(void)
{
    int x1, y1, x2, y2, x3, y3;
    scanf("%d%d", &x1, &y1);
    scanf("%d%d", &x2, &y2);
    scanf("%d%d", &x3, &y3);
    float area = area_geron(x1, y1, x2, y2, x3, y3);
    printf("%.3f\n", (double)area);
    return 0;
}
