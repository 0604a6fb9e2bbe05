/* A count of minutes as a time of day, printed with %2d: blanks where the zeros belong. */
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
    printf("%2d:%2d\n", h, mm);
    return 0;
}
