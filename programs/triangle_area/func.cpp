#include "func.h"

#include "cli/text/precision.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

float dist(int x1, int y1, int x2, int y2)
{
    // Two ints can lie further apart than an int reaches, so the differences are taken
    // in 64 bits, where they are exact; each then becomes a float in a single rounding.
    const std::int64_t dx = std::abs(static_cast<std::int64_t>(x1) - x2);
    const std::int64_t dy = std::abs(static_cast<std::int64_t>(y1) - y2);
    const float fx = static_cast<float>(dx);
    const float fy = static_cast<float>(dy);

    const float xx = fx * fx;
    const float yy = fy * fy;
    const float q = xx + yy;

    // The root is taken in double and rounded once to float.
    const double root = std::sqrt(static_cast<double>(q));
    return static_cast<float>(root);
}

float heron_product(float ab, float bc, float ac)
{
    // Every step below is rounded to float before the next; their order is what fixes the
    // printed digits.
    const float ab_bc = ab + bc;
    const float perimeter = ab_bc + ac;
    const float s = perimeter / 2.0f;

    const float s_ab = s - ab;
    float p = s_ab * s;
    const float s_bc = s - bc;
    p = p * s_bc;
    const float s_ac = s - ac;
    p = s_ac * p;
    return p;
}

float area_geron(int x1, int y1, int x2, int y2, int x3, int y3)
{
    const float ab = dist(x1, y1, x2, y2);
    const float bc = dist(x2, y2, x3, y3);
    const float ac = dist(x1, y1, x3, y3);
    const float p = heron_product(ab, bc, ac);

    // For a flat triangle the rounded product can come out as zero or just below it, where the
    // root would be -0 or not a number. Its area is zero, and a plain +0 prints as 0.000.
    if (p <= 0.0f)
        return 0.0f;

    const double area = std::sqrt(static_cast<double>(p));
    return static_cast<float>(area);
}
