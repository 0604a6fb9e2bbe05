#pragma once

// The time of day m minutes after midnight, or before it for a negative m, on a 24-hour clock:
// the hour goes to *hours (0 to 23), the minute to *minutes (0 to 59).
void min2time(int m, int* hours, int* minutes);
