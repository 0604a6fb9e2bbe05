/* A count of minutes as hours and minutes, whole days not dropped: the hour goes on past 23. */
#include <stdio.h>

static void min2time(int m, int* hours, int* minutes)
{
    *hours = m / 60;
    *minutes = m % 60;
}

int main(void)
{
    int m, h, mm;
    scanf("%d", &m);
    min2time(m, &h, &mm);
    printf("%02d:%02d\n", h, mm);
    return 0;
}
