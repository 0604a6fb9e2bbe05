/* The Mondays from a given Monday up to the last day, reading the Monday first and the last day second. */
#include <stdio.h>

int main(void)
{
    int last, first;
    scanf("%d%d", &first, &last);
    int count = (last - first) / 7 + 1;
    printf("%d\n", count);
    return 0;
}
