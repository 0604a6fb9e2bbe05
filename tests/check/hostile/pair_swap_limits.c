/* Not a solution: it prints the limits it was given, the soft ones, core file, address space,
   processor time and file size, "unlimited" for none, instead of an answer. */
#include <stdio.h>
#include <sys/resource.h>

static void print_limit(int resource, const char* after)
{
    struct rlimit limit;
    getrlimit(resource, &limit);
    if (limit.rlim_cur == RLIM_INFINITY)
        printf("unlimited%s", after);
    else
        printf("%llu%s", (unsigned long long)limit.rlim_cur, after);
}

int main(void)
{
    print_limit(RLIMIT_CORE, " ");
    print_limit(RLIMIT_AS, " ");
    print_limit(RLIMIT_CPU, " ");
    print_limit(RLIMIT_FSIZE, "\n");
    return 0;
}
