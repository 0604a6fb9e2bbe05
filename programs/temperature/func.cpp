#include "func.h"

#include "cli/text/precision.h"

// Each step is rounded to float before the next, in the order written, and the order shows in
// the result: (3 * 9) / 5 is the float nearest 5.4, while 3 * (9 / 5) is the one below it.

float fahr(int tc)
{
    const float celsius_degrees = static_cast<float>(tc);
    const float times_nine = celsius_degrees * 9.0f;
    const float scaled = times_nine / 5.0f;
    return scaled + 32.0f;
}

float celsius(int whole_f)
{
    const float fahrenheit_degrees = static_cast<float>(whole_f);
    const float above_freezing = fahrenheit_degrees - 32.0f;
    const float times_five = above_freezing * 5.0f;
    return times_five / 9.0f;
}
