/* The Mondays from a given Monday up to the last day, as the days between divided by 7 rounding up. */
#include <stdio.h>

int main(void)
{
    int last, first;
    scanf("%d%d", &last, &first);
    int count = (last - first + 6) / 7;
    printf("%d\n", count);
    return 0;
}
