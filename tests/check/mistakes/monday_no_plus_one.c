/* The Mondays from a given Monday up to the last day, counting the weeks between but not the first Monday. */
#include <stdio.h>

int main(void)
{
    int last, first;
    scanf("%d%d", &last, &first);
    int count = (last - first) / 7;
    printf("%d\n", count);
    return 0;
}
