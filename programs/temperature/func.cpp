#include "func.h"

#include "cli/text/precision.h"

// Each step is rounded to float before the next, in the order written, and the order shows in
// the result: (3 * 9) / 5 is the float nearest 5.4, while 3 * (9 / 5) is the one below it.

template <typename Integer>
cli::Single<Integer> fahr(Integer tc)
{
    using Single = cli::Single<Integer>;
    const Single celsius_degrees = static_cast<Single>(tc);
    const Single times_nine = celsius_degrees * 9.0f;
    const Single scaled = times_nine / 5.0f;
    return scaled + 32.0f;
}

template <typename Integer>
cli::Single<Integer> celsius(Integer whole_f)
{
    using Single = cli::Single<Integer>;
    const Single fahrenheit_degrees = static_cast<Single>(whole_f);
    const Single above_freezing = fahrenheit_degrees - 32.0f;
    const Single times_five = above_freezing * 5.0f;
    return times_five / 9.0f;
}

// As the exercise states them, and noted, for --explain.
template float fahr(int tc);
template float celsius(int whole_f);
template cli::Noted<float> fahr(cli::Noted<int> tc);
template cli::Noted<float> celsius(cli::Noted<int> whole_f);
