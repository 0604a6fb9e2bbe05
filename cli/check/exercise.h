#pragma once

// What a program knows of its own exercise, for --check and --generate: on which problems the
// exercise as stated is defined, how to make problems where solutions go wrong, and the mistakes
// solutions most often make, each as what such a solution prints. A program declares it beside
// its description, with the same parameters as its computation:
//
//     static constexpr cli::Mistake<int> mistakes[] = {
//         {"does not drop whole days", [](int m) { cli::print(m / 60, ':', m % 60, '\n'); }},
//     };
//     static constexpr std::string_view edges[] = {"1439", "1440"};
//     static constexpr cli::Exercise<int> exercise = {
//         .defined = [](int m) { return m >= 0; },
//         .problem = [](cli::Draw& draw) { return cli::line({draw.integer()}); },
//         .mistakes = mistakes,
//         .edges = edges,
//     };

#include "cli/check/draw.h"
#include "cli/io/output.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace cli {

// A decimal number of a problem, as this program reads it, rounded once from its text to a float,
// and as a solution reads it that reads it into a double (scanf's %lf, Python's float).
struct Decimal {
    float value;
    double as_double;
};

namespace detail {
template <typename Number>
using Given = std::conditional_t<std::is_same_v<Number, float>, Decimal, Number>;
} // namespace detail

// A mistake of a solution, given the numbers of a problem: an int as an int, a decimal number as
// a Decimal.
template <typename... Values>
struct Mistake {
    // What the solution does, as a phrase to follow "a solution that": "computes in double".
    std::string_view what;
    // Prints what such a solution prints, with cli::print; or nothing where what it prints is
    // not defined (an int overflow in C), which then counts neither for the mistake nor against.
    void (*print)(Values... numbers);
};

template <typename... Values>
struct Exercise {
    // Whether the exercise as stated is defined on the numbers and prints what this program
    // prints: no int step overflows, and the answer is not one this program gives in place of
    // the nonsense the steps would print. Where this program has no answer (a result out of
    // range) the problem is left out anyway. Null: wherever this program answers.
    bool (*defined)(Values... numbers) = nullptr;
    // A problem, as the line of its numbers (cli::line), drawn to where solutions go wrong.
    std::string (*problem)(Draw& draw) = nullptr;
    std::span<const Mistake<detail::Given<Values>...>> mistakes = {};
    // The smallest problem at each of the exercise's own edges, as lines: tried right after the
    // example, whatever the seed, before any problem drawn.
    std::span<const std::string_view> edges = {};
    // The largest magnitude of an int in a problem of --small: four digits, unless the exercise's
    // own numbers are longer.
    int small = 9999;
    // With --small, drawn in place of `problem`, where the problems it draws are seldom small at
    // an edge small numbers reach. Null: `problem`'s small ones.
    std::string (*small_problem)(Draw& draw) = nullptr;
};

namespace detail {

// A program's exercise as --check and --generate use it, on a problem given as the line of its
// numbers.
struct Judge {
    bool (*defined)(std::string_view line);
    std::string (*problem)(Draw& draw);
    std::span<const std::string_view> mistakes; // what each one is
    void (*print_mistake)(std::size_t mistake, std::string_view line);
    std::span<const std::string_view> edges;
    int small;
    std::string (*small_problem)(Draw& draw);
};

} // namespace detail

// Prints as printf prints, for mistakes: they print what a solution written in C would. At least
// one value, so that the format is never taken for plain text.
template <typename Value, typename... Values>
void printf(const char* format, Value value, Values... values)
{
    char text[256];
    const int size = std::snprintf(text, sizeof text, format, value, values...);
    print(std::string_view(text, static_cast<std::size_t>(std::clamp(size, 0, static_cast<int>(sizeof text) - 1))));
}

} // namespace cli
