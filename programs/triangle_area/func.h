#pragma once

// dist, area_geron, s, p, the corners x1 to y3 and the sides ab, bc, ac are the exercise's own
// names, kept as the exercise states them so that the code reads beside it; elsewhere names are
// whole words.
//
// Each function is written once over the numbers it is carried out in, an Integer type and the
// types of its family (cli/explain/noted.h): int and float, as the exercise states them, for
// every run; numbers that note each step for --explain. For int, dist is
// float dist(int x1, int y1, int x2, int y2), and so on.

#include "cli/explain/noted.h"

// The distance between the points (x1, y1) and (x2, y2), in single precision.
template <typename Integer>
cli::Single<Integer> dist(Integer x1, Integer y1, Integer x2, Integer y2);

// Heron's product s (s - ab) (s - bc) (s - ac) of the side lengths, s half the perimeter, in
// single precision: the square of the area, or a little below zero for some flat triangles.
template <typename Single>
Single heron_product(Single ab, Single bc, Single ac);

// The area of the triangle with corners (x1, y1), (x2, y2) and (x3, y3), by Heron's formula in
// single precision; zero for a flat triangle.
template <typename Integer>
cli::Single<Integer> area_geron(Integer x1, Integer y1, Integer x2, Integer y2, Integer x3, Integer y3);
