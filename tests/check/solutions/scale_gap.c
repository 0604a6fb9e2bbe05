/* An integer scaled by a float factor, cut toward zero, and its distance from the integer. */
#include <stdio.h>
#include <stdlib.h>

int main(void)
{
    int n;
    float x;
    scanf("%d%f", &n, &x);
    float scaled = (float)n * x;
    int s = (int)scaled;
    int gap = abs(s - n);
    printf("%d\n", gap);
    return 0;
}
