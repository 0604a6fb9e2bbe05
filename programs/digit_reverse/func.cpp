#include "func.h"

#include "cli/io/output.h"

// Exact in int, and what the truncation of pow(10, i) gives for each: a table in place of the
// twelve calls of pow a number would make. Defined here with its values, so that the divisions
// by it below are divisions by constants.
extern const int powers_of_ten[6] = {1, 10, 100, 1000, 10000, 100000};

template <typename Integer>
void print_revers(Integer n)
{
    // No step can overflow: the first place takes at most 21474 (all of n above its five lower
    // places) with the weight 1, and every later place a single digit, so |total| < 1000000.
    Integer total = 0;
    // Unrolled, so that every p and w is a constant, and each division a multiplication.
#pragma GCC unroll 6
    for (int i = 5; i >= 0; --i) {
        const int p = powers_of_ten[i];
        const Integer d = cli::named("d", n / p);
        const int w = powers_of_ten[5 - i];
        total = cli::named("total", total + d * w);
        // Division and remainder truncate toward zero, so a negative n keeps its sign in both.
        n = cli::named("n", n % p);
        cli::print(n, " | ", total, '\n');
    }
    cli::print(total, " \n");
}

// As the exercise states it, and noted, for --explain.
template void print_revers(int n);
template void print_revers(cli::Noted<int> n);
