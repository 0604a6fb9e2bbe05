#pragma once

// min2time, m, h and mm are the exercise's own names, kept as the exercise states them so that the
// code reads beside it; elsewhere names are whole words.

// The time of day m minutes after midnight, or before it for a negative m, on a 24-hour clock:
// the hour goes to *hours (0 to 23), the minute to *minutes (0 to 59).
void min2time(int m, int* hours, int* minutes);
