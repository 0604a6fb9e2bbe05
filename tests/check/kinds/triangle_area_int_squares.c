/* Area of a triangle by Heron's formula, with the squares of the differences taken in int and
   only their sum made a float: other digits where a square passes 2^24, and where it passes the
   range of int, a negative sum, whose root is not a number. */
#include <math.h>
#include <stdio.h>
#include <stdlib.h>

static float dist(int x1, int y1, int x2, int y2)
{
    int dx = abs(x1 - x2);
    int dy = abs(y1 - y2);
    float q = (float)(dx * dx + dy * dy);
    return (float)sqrt((double)q);
}

int main(void)
{
    int x1, y1, x2, y2, x3, y3;
    if (scanf("%d%d%d%d%d%d", &x1, &y1, &x2, &y2, &x3, &y3) != 6)
        return 1;
    float ab = dist(x1, y1, x2, y2);
    float bc = dist(x2, y2, x3, y3);
    float ac = dist(x1, y1, x3, y3);
    float s = ab + bc;
    s = s + ac;
    s = s / 2.0f;
    float p = (s - ab) * s;
    p = p * (s - bc);
    p = (s - ac) * p;
    if (p < 0.0f)
        p = 0.0f;
    printf("%.3f\n", (double)(float)sqrt((double)p));
    return 0;
}
