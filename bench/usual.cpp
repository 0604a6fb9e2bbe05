// The twelve computations written the usual way, as the baseline of the throughput benchmark: a
// loop of scanf and printf over every line of standard input, calling the same functions as the
// programs do.
//
//     usual PROGRAM < lines
//
// It takes the valid lines the benchmark feeds it, so it checks nothing.

#include "programs/minutes_clock/func.h"
#include "programs/pair_swap/func.h"
#include "programs/point_move/func.h"
#include "programs/segment_mirror/func.h"
#include "programs/segment_rotate/func.h"
#include "programs/temperature/func.h"
#include "programs/triangle_area/func.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

void triangle_area()
{
    int x1, y1, x2, y2, x3, y3;
    // A count below six, at the end of input or at text that is no integer, ends the loop. The
    // other loops stop the same way on their own counts.
    while (std::scanf("%d%d%d%d%d%d", &x1, &y1, &x2, &y2, &x3, &y3) == 6)
        std::printf("%.3f\n", static_cast<double>(area_geron(x1, y1, x2, y2, x3, y3)));
}

void segment_mirror()
{
    int x1, y1, x2, y2;
    while (std::scanf("%d%d%d%d", &x1, &y1, &x2, &y2) == 4) {
        (void)mirror_seg(&x1, &y1, &x2, &y2);
        // The call got the addresses of these variables, so whatever it left in them is printed.
        std::printf("%d %d %d %d\n", x1, y1, x2, y2);
    }
}

void point_move()
{
    int x, y, dx, dy;
    while (std::scanf("%d%d%d%d", &x, &y, &dx, &dy) == 4) {
        (void)move(&x, &y, dx, dy);
        std::printf("%d %d\n", x, y);
    }
}

void segment_rotate()
{
    int x1, y1, x2, y2;
    while (std::scanf("%d%d%d%d", &x1, &y1, &x2, &y2) == 4) {
        rotateC(&x1, &y1, &x2, &y2);
        std::printf("%d %d %d %d\n", x1, y1, x2, y2);
    }
}

void digit_reverse()
{
    int n;
    while (std::scanf("%d", &n) == 1) {
        int total = 0;
        // Peels six decimal digits from the highest place down and gives each the mirrored weight.
        // 123 counts as 000123: its 1 is met at i = 2 and weighs 1000, then 2 weighs 10000 and 3
        // weighs 100000, ending at 321000.
        for (int i = 5; i >= 0; --i) {
            const int p = static_cast<int>(std::pow(10.0, static_cast<double>(i)));
            const int d = n / p;
            const int w = static_cast<int>(std::pow(10.0, static_cast<double>(5 - i)));
            total = total + d * w;
            n = n % p;
            // By now n has lost the digit just added to total, so 123 first prints "123 | 0".
            std::printf("%d | %d\n", n, total);
        }
        std::printf("%d \n", total);
    }
}

void pair_swap()
{
    int a, b;
    while (std::scanf("%d%d", &a, &b) == 2) {
        swap(&a, &b);
        std::printf("%d %d\n", a, b);
    }
}

void temperature()
{
    int tc;
    while (std::scanf("%d", &tc) == 1) {
        const float tf = fahr(tc);
        std::printf("%.2f\n", static_cast<double>(tf));
        // The cast drops the fraction before converting back: a tf of 98.6 goes in as 98.
        std::printf("%.2f\n", static_cast<double>(celsius(static_cast<int>(tf))));
    }
}

void minutes_clock()
{
    int m, h, mm;
    while (std::scanf("%d", &m) == 1) {
        min2time(m, &h, &mm);
        std::printf("%02d:%02d\n", h, mm);
    }
}

void shopper()
{
    int a, b;
    while (std::scanf("%d%d", &a, &b) == 2) {
        // Widened before multiplying, since 100 * a leaves the int range once a passes 21474836.
        const std::int64_t t = std::int64_t{100} * a + b;
        const std::int64_t q = t / 106;
        // The quotient fits an int, as t is at most 101 times an int's magnitude. For 10 and 70, t
        // is 1070, giving 10 and 10.
        std::printf("%d %d\n", static_cast<int>(q), static_cast<int>(t - 106 * q));
    }
}

void monday()
{
    int last, first;
    // Counts first, first + 7 and so on up to last: 31 and 3 give 28 / 7 + 1 = 5.
    while (std::scanf("%d%d", &last, &first) == 2)
        std::printf("%d\n", first <= last ? static_cast<int>((std::int64_t{last} - first) / 7 + 1) : 0);
}

void scale_gap()
{
    int n;
    float x;
    while (std::scanf("%d%f", &n, &x) == 2) {
        // Truncates toward zero, so 10 and 1.25 give 12 and a gap of 2. The product must lie
        // within the int range for this cast.
        const int s = static_cast<int>(static_cast<float>(n) * x);
        std::printf("%d\n", static_cast<int>(std::abs(std::int64_t{s} - n)));
    }
}

void chime_count()
{
    int a, b;
    while (std::scanf("%d%d", &a, &b) == 2) {
        // 1 and 12 give 13 * 12 / 2 = 78.
        const std::int64_t result = a <= b ? (std::int64_t{a} + b) * (std::int64_t{b} - a + 1) / 2 : 0;
        std::printf("%d\n", static_cast<int>(result));
    }
}

} // namespace

int main(int argc, char* argv[])
{
    struct Loop {
        const char* name;
        void (*run)();
    };
    // A loop can be run only through its entry here, whose name must match the argument exactly.
    constexpr Loop loops[] = {
        {"triangle_area", triangle_area},
        {"segment_mirror", segment_mirror},
        {"point_move", point_move},
        {"segment_rotate", segment_rotate},
        {"digit_reverse", digit_reverse},
        {"pair_swap", pair_swap},
        {"temperature", temperature},
        {"minutes_clock", minutes_clock},
        {"shopper", shopper},
        {"monday", monday},
        {"scale_gap", scale_gap},
        {"chime_count", chime_count},
    };
    for (const Loop& loop : loops) {
        // Testing argc first keeps strcmp from reading an absent argument.
        if (argc == 2 && std::strcmp(argv[1], loop.name) == 0) {
            loop.run();
            return 0;
        }
    }
    std::fprintf(stderr, "usage: usual PROGRAM < lines\n");
    return 2;
}
