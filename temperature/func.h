#pragma once

// Degrees Celsius to degrees Fahrenheit, tc * 9 / 5 + 32 in single precision.
float fahr(int tc);

// Whole degrees Fahrenheit to degrees Celsius, (whole_f - 32) * 5 / 9 in single precision.
float celsius(int whole_f);
