/* monday with the weeks counted as Python's // counts them, rounding down: right wherever the
   Monday is up to the last day, and one too few for a Monday 8 to 13 days after it. */
#include <stdio.h>

int main(void)
{
    int last, first;
    if (scanf("%d%d", &last, &first) != 2)
        return 1;
    long long days = (long long)last - first;
    long long weeks = days / 7 - (days % 7 < 0 ? 1 : 0);
    printf("%lld\n", weeks + 1);
    return 0;
}
