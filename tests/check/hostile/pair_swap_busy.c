/* A solution of pair_swap that first keeps the processor busy for as many milliseconds of its
   time as its argument says. */
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

int main(int argc, char* argv[])
{
    int a, b;
    long wanted = argc > 1 ? atol(argv[1]) : 0;
    struct timespec now;
    volatile unsigned long spin = 0;
    for (;;) {
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
        if (now.tv_sec * 1000 + now.tv_nsec / 1000000 >= wanted)
            break;
        for (int i = 0; i < 10000; i++)
            spin++;
    }
    if (scanf("%d%d", &a, &b) != 2)
        return 1;
    printf("%d %d\n", b, a);
    return 0;
}
