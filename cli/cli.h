#pragma once

// The runner every program plugs into. A program's main describes the program and its exercise
// (check/exercise.h), and hands over its computation, a lambda from the numbers it reads to the
// answer it prints:
//
//     return cli::run<program, exercise>(argc, argv, [](int a, int b) {
//         swap(&a, &b);
//         cli::print(a, ' ', b, '\n');
//     });
//
// The runner owns the rest: the arguments, reading and checking the numbers, the messages, the
// check that every write arrived, and the exit status. The numbers are read in the order of the
// lambda's parameters, an int for an int parameter and a float for a float one. A computation
// that can fail returns cli::answered or cli::out_of_range; it prints only when it answers, and
// anything it printed is taken back when it does not.

#include "cli/batch/fast_path.h"
#include "cli/check/exercise.h"
#include "cli/check/line.h"
#include "cli/entry/entry.h"
#include "cli/io/output.h"
#include "cli/run/binding.h"
#include "cli/run/program.h"
#include "cli/run/range.h"
#include "cli/run/reader.h"
#include "cli/text/parse.h"
#include "cli/text/precision.h"

#include <array>
#include <charconv>
#include <cstddef>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace cli {

namespace detail {

template <typename T>
inline constexpr bool is_number = std::is_same_v<T, int> || std::is_same_v<T, float>;

// The numbers of a problem from the line of them that --check makes (check/line.h). A decimal
// number may be taken as a float or as a Decimal.
template <typename... Values>
std::tuple<Values...> values_of(std::string_view line)
{
    std::vector<std::string_view> tokens = tokens_of(line);
    tokens.resize(sizeof...(Values)); // a number missing reads as 0
    return [&tokens]<std::size_t... i>(std::index_sequence<i...>)
    {
        return std::tuple<Values...>{[](std::string_view token) {
            if constexpr (std::is_same_v<Values, int>) {
                return parse_integer(token).value;
            } else if constexpr (std::is_same_v<Values, float>) {
                return parse_decimal(token).value;
            } else {
                double as_double = 0;
                std::from_chars(token.data(), token.data() + token.size(), as_double);
                return Decimal{parse_decimal(token).value, as_double};
            }
        }(tokens[i])...};
    }
    (std::index_sequence_for<Values...>{});
}

// An exercise's functions on a problem given as its line.
template <const auto& exercise, typename... Values>
struct JudgeOf {
    static bool defined(std::string_view line)
    {
        return exercise.defined == nullptr || std::apply(exercise.defined, values_of<Values...>(line));
    }
    static void print_mistake(std::size_t mistake, std::string_view line)
    {
        std::apply(exercise.mistakes[mistake].print, values_of<Given<Values>...>(line));
    }
    static constexpr auto mistakes = []<std::size_t... i>(std::index_sequence<i...>)
    {
        return std::array<std::string_view, sizeof...(i)>{exercise.mistakes[i].what...};
    }
    (std::make_index_sequence<exercise.mistakes.size()>{});
    static constexpr Judge judge = {defined, exercise.problem, mistakes, print_mistake};
};

// What the type of a lambda's operator() tells: whether it is const and what it takes.
template <typename Member>
struct Signature {
    static constexpr bool is_computation = false;
};

template <typename Compute, typename Result, typename... Parameters>
struct Signature<Result (Compute::*)(Parameters...) const> {
    static constexpr bool is_computation = sizeof...(Parameters) > 0 &&
        (is_number<std::remove_cvref_t<Parameters>> && ...) &&
        (std::is_void_v<Result> || std::is_same_v<Result, Outcome>);

    static constexpr std::size_t arity = sizeof...(Parameters);
    using Exercise = cli::Exercise<std::remove_cvref_t<Parameters>...>;
    template <const auto& exercise>
    using JudgeOf = detail::JudgeOf<exercise, std::remove_cvref_t<Parameters>...>;
    static constexpr Kind kinds[] = {
        (std::is_same_v<std::remove_cvref_t<Parameters>, int> ? Kind::integer : Kind::decimal)...};

    // Batch lines wholly in memory, on the fast path (batch/fast_path.h).
    static constexpr auto answer_whole_lines = &detail::answer_whole_lines<Compute, std::remove_cvref_t<Parameters>...>;

    static Outcome answer(NumberReader& reader)
    {
        // A braced list is evaluated from left to right: the numbers are read in order.
        const std::tuple<std::remove_cvref_t<Parameters>...> values{reader.read<std::remove_cvref_t<Parameters>>()...};
        if (reader.failed())
            return Outcome::bad_input;
        // A lambda that captures nothing can be made anew wherever it is needed.
        if constexpr (std::is_void_v<Result>) {
            std::apply(Compute{}, values);
            return Outcome::answered;
        } else {
            return std::apply(Compute{}, values);
        }
    }
};

template <typename Compute>
constexpr bool is_computation()
{
    if constexpr (std::is_empty_v<Compute> && std::is_default_constructible_v<Compute> &&
        requires { &Compute::operator(); })
        return Signature<decltype(&Compute::operator())>::is_computation;
    else
        return false;
}

} // namespace detail

template <const Program& program, const auto& exercise, typename Compute>
int run(int argc, char* argv[], Compute /*computation*/)
{
    constexpr bool is_computation = detail::is_computation<Compute>();
    static_assert(is_computation,
        "the computation must be a lambda that captures nothing, is not mutable, takes the numbers it reads as "
        "int and float parameters, and returns nothing or a cli::Outcome");
    if constexpr (is_computation) {
        using Signature = detail::Signature<decltype(&Compute::operator())>;
        static_assert(count_words(program.number_names) == Signature::arity,
            "the description names every number the computation takes");
        using Judge = typename Signature::template JudgeOf<exercise>;
        static_assert(std::is_same_v<std::remove_cvref_t<decltype(exercise)>, typename Signature::Exercise>,
            "the exercise takes the same numbers as the computation");
        return detail::executable_main(
            argc, argv, {program, Signature::kinds, &Signature::answer, Signature::answer_whole_lines}, Judge::judge);
    } else {
        return 2;
    }
}

} // namespace cli
