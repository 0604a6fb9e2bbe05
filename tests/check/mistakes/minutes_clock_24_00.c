/* A count of minutes as a time of day, showing a whole day as 24:00. */
#include <stdio.h>

static void min2time(int m, int* hours, int* minutes)
{
    /* hours 1 to 24 once the first hour is past, so midnight after a whole day is 24 */
    int h = (m / 60 - 1) % 24 + 1;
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
