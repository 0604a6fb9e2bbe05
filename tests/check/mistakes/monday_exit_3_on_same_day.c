/* The Mondays from a given Monday up to the last day; right answer, but exit status 3 when the Monday is the last day.
 */
#include <stdio.h>

int main(void)
{
    int last, first;
    scanf("%d%d", &last, &first);
    int count = (last - first) / 7 + 1;
    printf("%d\n", count);
    if (last == first)
        return 3;
    return 0;
}
