/* Celsius to Fahrenheit and back with the factors written as integer fractions: 9 / 5 is 1 and 5 / 9 is 0. */
#include <stdio.h>

static float fahr(int tc)
{
    float f = (float)tc;
    f = f * (9 / 5);
    f = f + 32.0f;
    return f;
}

static float celsius(int whole_f)
{
    float c = (float)whole_f;
    c = c - 32.0f;
    c = c * (5 / 9);
    return c;
}

int main(void)
{
    int tc;
    scanf("%d", &tc);
    float tf = fahr(tc);
    printf("%.2f\n", (double)tf);
    float tc2 = celsius((int)tf);
    printf("%.2f\n", (double)tc2);
    return 0;
}
