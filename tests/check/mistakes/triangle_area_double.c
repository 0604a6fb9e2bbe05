/* Area of a triangle by Heron's formula, every step carried out in double. */
#include <math.h>
#include <stdio.h>
#include <stdlib.h>

/* Reads three integer corners, gets the side lengths from dist and puts them through Heron's
   product in area_geron, in the same order of steps as the float solution, so that only precision
   can change the printed area. */
static double dist(int x1, int y1, int x2, int y2)
{
    int dx = abs(x1 - x2);
    int dy = abs(y1 - y2);
    double fx = (double)dx;
    double fy = (double)dy;
    double xx = fx * fx;
    double yy = fy * fy;
    double q = xx + yy;
    return sqrt(q);
}

static double area_geron(int x1, int y1, int x2, int y2, int x3, int y3)
{
    double ab = dist(x1, y1, x2, y2);
    double bc = dist(x2, y2, x3, y3);
    double ac = dist(x1, y1, x3, y3);

    double s = ab + bc;
    s = s + ac;
    s = s / 2.0;

    /* Corners 0 0, 3 0 and 0 4 give sides 3, 5 and 4 and s = 6; p goes 18, 18, 36, and its root is
       6. */
    double p = (s - ab) * s;
    p = p * (s - bc);
    p = (s - ac) * p;

    return sqrt(p);
}

int main(void)
{
    int x1, y1, x2, y2, x3, y3;
    scanf("%d%d", &x1, &y1);
    scanf("%d%d", &x2, &y2);
    scanf("%d%d", &x3, &y3);
    double area = area_geron(x1, y1, x2, y2, x3, y3);
    printf("%.3f\n", area);
    return 0;
}
