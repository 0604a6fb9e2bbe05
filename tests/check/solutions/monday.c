/* The Mondays from a given Monday up to the last day, one every seven days. */
#include <stdio.h>

int main(void)
{
    int last, first;
    scanf("%d%d", &last, &first);
    int count = (last - first) / 7 + 1;
    printf("%d\n", count);
    return 0;
}
