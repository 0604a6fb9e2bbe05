#include "func.h"

template <typename Integer>
void min2time(Integer m, Integer* hours, Integer* minutes)
{
    constexpr int minutes_per_hour = 60;
    constexpr int hours_per_day = 24;
    constexpr int minutes_per_day = hours_per_day * minutes_per_hour;

    // Integer division truncates toward zero, so a negative count would give a negative hour and
    // minute. Whole days do not change the time of day: a count before midnight is first moved
    // into the day before it, which leaves it from 1 to 1440. The move is computed for every
    // count, where it cannot overflow either, and taken for a negative one (cli::chosen): in a
    // table of counts the sign is a matter of chance, and a branch on it is often mispredicted.
    const auto in_the_day_before = [&] { return cli::named("m", m % minutes_per_day + minutes_per_day); };
    m = cli::chosen(m < 0, in_the_day_before, m);

    const Integer h = cli::named("h", (m / minutes_per_hour) % hours_per_day);
    *hours = h;
    const Integer mm = cli::named("mm", (m - minutes_per_hour * h) % minutes_per_hour);
    *minutes = mm;
}

// As the exercise states it, and noted, for --explain.
template void min2time(int m, int* hours, int* minutes);
template void min2time(cli::Noted<int> m, cli::Noted<int>* hours, cli::Noted<int>* minutes);
