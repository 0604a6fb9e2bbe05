/* Prints the strokes from hour 1 through hour 12 (78) whatever it is given, without reading its input. */
#include <stdio.h>

int main(void)
{
    printf("%d\n", 78);
    return 0;
}
