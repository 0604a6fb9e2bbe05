/* A solution of pair_swap that leaves processes behind it, each of them out of its reach in
   another way: one in a session of its own, one in a process group of its own, one a daemon
   (forked twice, the first parent gone). They sleep for five minutes. With the argument "hang",
   it sleeps itself too, and never answers. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

static void sleep_on(void)
{
    for (int i = 0; i < 300; i++)
        sleep(1);
    exit(0);
}

int main(int argc, char* argv[])
{
    int a, b;
    if (fork() == 0) {
        setsid();
        sleep_on();
    }
    if (fork() == 0) {
        setpgid(0, 0);
        sleep_on();
    }
    if (fork() == 0) {
        setsid();
        if (fork() == 0)
            sleep_on();
        exit(0);
    }
    if (argc > 1 && strcmp(argv[1], "hang") == 0)
        sleep_on();
    if (scanf("%d%d", &a, &b) != 2)
        return 1;
    printf("%d %d\n", b, a);
    return 0;
}
