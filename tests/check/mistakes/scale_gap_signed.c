/* An integer scaled by a float factor and cut toward zero, and the difference from the integer, its sign kept. */
#include <stdio.h>

int main(void)
{
    int n;
    float x;
    scanf("%d%f", &n, &x);
    float scaled = (float)n * x;
    int s = (int)scaled;
    int gap = s - n;
    printf("%d\n", gap);
    return 0;
}
