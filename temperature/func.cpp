#include "func.h"

// Each step is rounded to float before the next, in the order written: multiplying by 9 before
// dividing by 5 is what gives 98.6 for 37, not 98.600006.

float fahr(int tc)
{
    const float celsius_degrees = static_cast<float>(tc);
    const float times_nine = celsius_degrees * 9.0f;
    const float ninths = times_nine / 5.0f;
    return ninths + 32.0f;
}

float celsius(int whole_f)
{
    const float fahrenheit_degrees = static_cast<float>(whole_f);
    const float above_freezing = fahrenheit_degrees - 32.0f;
    const float times_five = above_freezing * 5.0f;
    return times_five / 9.0f;
}
