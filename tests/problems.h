#pragma once

// Generated problems as the tests look at them: their numbers as typed, and the edges of an
// exercise that a generator is meant to reach.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

// The numbers of a generated problem, as typed.
using Numbers = std::vector<std::string>;

inline long long integer(const Numbers& numbers, std::size_t at)
{
    return std::stoll(numbers.at(at));
}

// An edge of an exercise, and whether a problem is at it.
struct Edge {
    std::string what;
    std::function<bool(const Numbers&)> is;
};
