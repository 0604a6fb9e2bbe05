/* A count of minutes as a time of day, printed with %d: no leading zeros. */
#include <stdio.h>

static void min2time(int m, int* hours, int* minutes)
{
    *hours = (m / 60) % 24;
    *minutes = m % 60;
}

int main(void)
{
    int m, h, mm;
    scanf("%d", &m);
    min2time(m, &h, &mm);
    printf("%d:%d\n", h, mm);
    return 0;
}
