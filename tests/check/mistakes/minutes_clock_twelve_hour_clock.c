/* A count of minutes as a time of day on a 12-hour clock, without saying am or pm. */
#include <stdio.h>

static void min2time(int m, int* hours, int* minutes)
{
    int h = (m / 60) % 12;
    *hours = h;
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
