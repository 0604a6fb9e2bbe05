/* A number reversed as six decimal places, printing only the reversed number and no trace lines. */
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
        n = n % (int)pow(10, i);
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
