#pragma once

// The distance between the points (x1, y1) and (x2, y2), in single precision.
float dist(int x1, int y1, int x2, int y2);

// The area of the triangle with corners (x1, y1), (x2, y2) and (x3, y3), by Heron's formula in
// single precision; zero for a flat triangle.
float area_geron(int x1, int y1, int x2, int y2, int x3, int y3);
