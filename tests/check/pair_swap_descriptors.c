/* Two integers exchanged, and a line more for every descriptor above standard error that it was
 * given open: a candidate that a checker leaking its own descriptors would make fail. */
#include <fcntl.h>
#include <stdio.h>

int main(void)
{
    int a, b;
    scanf("%d%d", &a, &b);
    printf("%d %d\n", b, a);
    for (int fd = 3; fd < 1024; ++fd)
        if (fcntl(fd, F_GETFD) != -1)
            printf("descriptor %d is open\n", fd);
    return 0;
}
