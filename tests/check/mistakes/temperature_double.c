/* Celsius to Fahrenheit and the whole Fahrenheit degrees back, every step in double. */
#include <stdio.h>

static double fahr(int tc)
{
    double f = (double)tc;
    f = f * 9.0;
    f = f / 5.0;
    f = f + 32.0;
    return f;
}

static double celsius(int whole_f)
{
    double c = (double)whole_f;
    c = c - 32.0;
    c = c * 5.0;
    c = c / 9.0;
    return c;
}

int main(void)
{
    int tc;
    scanf("%d", &tc);
    double tf = fahr(tc);
    printf("%.2f\n", tf);
    double tc2 = celsius((int)tf);
    printf("%.2f\n", tc2);
    return 0;
}
