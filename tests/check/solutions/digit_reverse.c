/* A number reversed as six decimal places, with a trace line after each place. */
#include <math.h>
#include <stdio.h>

static void print_revers(int n)
{
    int total = 0;
    for (int i = 5; i >= 0; i--) {
        int p = (int)pow(10, i);
        int d = n / p;
        int w = (int)pow(10, 5 - i);
        total = total + d * w;
        /* truncating remainder: a negative n keeps its sign */
        n = n % (int)pow(10, i);
        printf("%d | %d\n", n, total);
    }
    printf("%d \n", total);
}

int main(void)
{
    int n;
    scanf("%d", &n);
    print_revers(n);
    return 0;
}
