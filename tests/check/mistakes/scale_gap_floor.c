/* An integer scaled by a float factor, cut down with floorf instead of toward zero, and its distance from the integer.
 */
#include <math.h>
#include <stdio.h>
#include <stdlib.h>

int main(void)
{
    int n;
    float x;
    scanf("%d%f", &n, &x);
    float scaled = (float)n * x;
    int s = (int)floorf(scaled);
    int gap = abs(s - n);
    printf("%d\n", gap);
    return 0;
}
