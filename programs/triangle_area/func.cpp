#include "func.h"

#include "cli/text/precision.h"

#include <cmath>
#include <cstdlib>
#include <type_traits>

// The root of x taken in double and rounded once to float. A double's 53 bits are more than twice
// a float's 24 and two more, so that one rounding lands on the float nearest the exact root,
// which is the float root of x itself: a run on floats takes that at once, a root of half the
// width with no conversion to double and back on either side of it, a shorter wait on every line
// (every float from +0 to +infinity compared: none differs). Noted numbers take the steps in
// double, as the arithmetic states them.
template <typename Single>
static Single root_in_double(Single x)
{
    using std::sqrt;
    if constexpr (std::is_same_v<Single, float>) {
        return sqrt(x);
    } else {
        using Double = cli::Double<Single>;
        const Double root = sqrt(static_cast<Double>(x));
        return static_cast<Single>(root);
    }
}

template <typename Integer>
cli::Single<Integer> dist(Integer x1, Integer y1, Integer x2, Integer y2)
{
    using Wide = cli::Wide<Integer>;
    using Single = cli::Single<Integer>;
    using std::abs;

    // Two ints can lie further apart than an int reaches, so the differences are taken
    // in 64 bits, where they are exact; each then becomes a float in a single rounding.
    const Wide dx = cli::named("dx", abs(static_cast<Wide>(x1) - x2));
    const Wide dy = cli::named("dy", abs(static_cast<Wide>(y1) - y2));
    const Single fx = static_cast<Single>(dx);
    const Single fy = static_cast<Single>(dy);

    const Single xx = fx * fx;
    const Single yy = fy * fy;
    const Single q = cli::named("q", xx + yy);

    return root_in_double(q);
}

template <typename Single>
Single heron_product(Single ab, Single bc, Single ac)
{
    // Every step below is rounded to float before the next; their order is what fixes the
    // printed digits.
    const Single ab_bc = ab + bc;
    const Single perimeter = ab_bc + ac;
    const Single s = cli::named("s", perimeter / 2.0f);

    const Single s_ab = s - ab;
    Single p = cli::named("p", s_ab * s);
    const Single s_bc = s - bc;
    p = cli::named("p", p * s_bc);
    const Single s_ac = s - ac;
    p = cli::named("p", s_ac * p);
    return p;
}

template <typename Integer>
cli::Single<Integer> area_geron(Integer x1, Integer y1, Integer x2, Integer y2, Integer x3, Integer y3)
{
    using Single = cli::Single<Integer>;

    const Single ab = cli::named("ab", dist(x1, y1, x2, y2));
    const Single bc = cli::named("bc", dist(x2, y2, x3, y3));
    const Single ac = cli::named("ac", dist(x1, y1, x3, y3));
    const Single p = heron_product(ab, bc, ac);

    // For a flat triangle the rounded product can come out as zero or just below it, where the
    // root would be -0 or not a number. Its area is zero, and a plain +0 prints as 0.000.
    if (p <= 0.0f)
        return 0.0f;

    return root_in_double(p);
}

// As the exercise states them, and noted, for --explain.
template float dist(int x1, int y1, int x2, int y2);
template float heron_product(float ab, float bc, float ac);
template float area_geron(int x1, int y1, int x2, int y2, int x3, int y3);
template cli::Noted<float> area_geron(cli::Noted<int> x1, cli::Noted<int> y1, cli::Noted<int> x2, cli::Noted<int> y2,
    cli::Noted<int> x3, cli::Noted<int> y3);
