/* A number reversed as six decimal places, dividing as Python's // and % do: rounding down. */
#include <math.h>
#include <stdio.h>

/* n // p and n % p as in Python, where the remainder takes the sign of the divisor */
static long long floor_div(long long n, long long p)
{
    long long q = n / p;
    if (n % p != 0 && n < 0)
        q = q - 1;
    return q;
}

static void print_revers(int number)
{
    long long n = number;
    long long total = 0;
    for (int i = 5; i >= 0; i--) {
        long long p = (long long)pow(10, i);
        long long d = floor_div(n, p);
        total = total + d * (long long)pow(10, 5 - i);
        n = n - d * p;
        printf("%lld | %lld\n", n, total);
    }
    printf("%lld \n", total);
}

int main(void)
{
    int n;
    scanf("%d", &n);
    print_revers(n);
    return 0;
}
