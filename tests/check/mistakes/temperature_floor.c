/* Celsius to Fahrenheit and back, the Fahrenheit value cut down with floorf instead of toward zero. */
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
    /* whole degrees: -0.4 becomes -1 */
    float tc2 = celsius((int)floorf(tf));
    printf("%.2f\n", (double)tc2);
    return 0;
}
