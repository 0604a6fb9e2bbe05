#pragma once

// dist, area_geron, s, p, the corners x1 to y3 and the sides ab, bc, ac are the exercise's own
// names, kept as the exercise states them so that the code reads beside it; elsewhere names are
// whole words.

// The distance between the points (x1, y1) and (x2, y2), in single precision.
float dist(int x1, int y1, int x2, int y2);

// Heron's product s (s - ab) (s - bc) (s - ac) of the side lengths, s half the perimeter, in
// single precision: the square of the area, or a little below zero for some flat triangles.
float heron_product(float ab, float bc, float ac);

// The area of the triangle with corners (x1, y1), (x2, y2) and (x3, y3), by Heron's formula in
// single precision; zero for a flat triangle.
float area_geron(int x1, int y1, int x2, int y2, int x3, int y3);
