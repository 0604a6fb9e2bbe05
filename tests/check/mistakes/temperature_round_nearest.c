/* Celsius to Fahrenheit and back in float, the Fahrenheit value rounded to the nearest whole degree. */
#include <math.h>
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
    printf("%.2f\n", (double)tf);
    /* nearest whole degree, halves away from zero */
    float tc2 = celsius((int)roundf(tf));
    printf("%.2f\n", (double)tc2);
    return 0;
}
