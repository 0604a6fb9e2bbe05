/* An integer scaled by a factor read and multiplied in double, cut toward zero, and its distance from the integer. */
#include <stdio.h>
#include <stdlib.h>

int main(void)
{
    int n;
    double x;
    scanf("%d%lf", &n, &x);
    double scaled = (double)n * x;
    int s = (int)scaled;
    int gap = abs(s - n);
    printf("%d\n", gap);
    return 0;
}
