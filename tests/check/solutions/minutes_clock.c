/* A count of minutes as a time of day on a 24-hour clock. */
#include <stdio.h>

static void min2time(int m, int* hours, int* minutes)
{
    int h = (m / 60) % 24;
    *hours = h;
    int mm = (m - 60 * h) % 60;
    *minutes = mm;
}

int main(void)
{
    int m, h, mm;
    scanf("%d", &m);
    min2time(m, &h, &mm);
    printf("%02d:%02d\n", h, mm);
    return 0;
}
