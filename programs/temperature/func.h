#pragma once

// fahr, celsius, tc and whole_f are the exercise's own names, kept as the exercise states them so
// that the code reads beside it; elsewhere names are whole words.

// Degrees Celsius to degrees Fahrenheit, tc * 9 / 5 + 32 in single precision.
float fahr(int tc);

// Whole degrees Fahrenheit to degrees Celsius, (whole_f - 32) * 5 / 9 in single precision.
float celsius(int whole_f);
