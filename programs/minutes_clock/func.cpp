#include "func.h"

template <typename Integer>
void min2time(Integer m, Integer* hours, Integer* minutes)
{
    constexpr int minutes_per_hour = 60;
    constexpr int hours_per_day = 24;
    constexpr int minutes_per_day = hours_per_day * minutes_per_hour;

    // Integer division truncates toward zero, so a negative count would give a negative hour and
    // minute. Whole days do not change the time of day: a count before midnight is first moved
    // into the day before it, which leaves it from 1 to 1440 and cannot overflow.
    if (m < 0)
        m = cli::named("m", m % minutes_per_day + minutes_per_day);

    const Integer h = cli::named("h", (m / minutes_per_hour) % hours_per_day);
    *hours = h;
    const Integer mm = cli::named("mm", (m - minutes_per_hour * h) % minutes_per_hour);
    *minutes = mm;
}

// As the exercise states it, and noted, for --explain.
template void min2time(int m, int* hours, int* minutes);
template void min2time(cli::Noted<int> m, cli::Noted<int>* hours, cli::Noted<int>* minutes);
