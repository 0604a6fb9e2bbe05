/* Celsius to Fahrenheit and back, in float, each printed with three decimals. */
#include <stdio.h>

static float fahr(int tc)
{
    float f = (float)tc;
    f = f * 9.0f;
    f = f / 5.0f;
    f = f + 32.0f;
    return f;
}

static float celsius(int whole_f)
{
    float c = (float)whole_f;
    c = c - 32.0f;
    c = c * 5.0f;
    c = c / 9.0f;
    return c;
}

int main(void)
{
    int tc;
    scanf("%d", &tc);
    float tf = fahr(tc);
    printf("%.3f\n", (double)tf);
    float tc2 = celsius((int)tf);
    printf("%.3f\n", (double)tc2);
    return 0;
}
