#include "func.h"

#include "common/output.h"

#include <cmath>

void print_revers(int n)
{
    // No step can overflow: the first place takes at most 21474 (all of n above its five lower
    // places) with the weight 1, and every later place a single digit, so |total| < 1000000.
    int total = 0;
    for (int i = 5; i >= 0; --i) {
        // pow is exact on small powers of ten, so the truncations give 10^i and 10^(5-i) exactly.
        const int p = static_cast<int>(std::pow(10.0, static_cast<double>(i)));
        const int d = n / p;
        const int w = static_cast<int>(std::pow(10.0, static_cast<double>(5 - i)));
        total = total + d * w;
        // Division and remainder truncate toward zero, so a negative n keeps its sign in both.
        n = n % p;
        cli::print(n, " | ", total, '\n');
    }
    cli::print(total, " \n");
}
