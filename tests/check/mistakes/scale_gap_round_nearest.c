/* An integer scaled by a float factor, rounded to the nearest integer, and its distance from the integer. */
#include <math.h>
#include <stdio.h>
#include <stdlib.h>

int main(void)
{
    int n;
    float x;
    scanf("%d%f", &n, &x);
    float scaled = (float)n * x;
    /* nearest integer, halves away from zero */
    int s = (int)roundf(scaled);
    int gap = abs(s - n);
    printf("%d\n", gap);
    return 0;
}
