#pragma once

// The runner every program plugs into. A program's main describes the program and its exercise
// (check/exercise.h), and hands over its computation, a lambda from the numbers it reads to the
// answer it prints:
//
//     return cli::run<program, exercise>(argc, argv, [](cli::integer auto a, cli::integer auto b) {
//         swap(&a, &b);
//         cli::print(a, ' ', b, '\n');
//     });
//
// The runner owns the rest: the arguments, reading and checking the numbers, the messages, the
// check that every write arrived, and the exit status. The numbers are those of the exercise
// (cli::Exercise<int, int>), read in that order, an int for an int and a float for a float. A
// computation that can fail returns cli::answered or cli::out_of_range; it prints only when it
// answers, and anything it printed is taken back when it does not.
//
// The lambda is generic: every run calls it on ints and floats, and --explain on numbers that
// note each step (explain/noted.h), so that the steps it shows are those of the answer.

#include "cli/batch/fast_path.h"
#include "cli/check/exercise.h"
#include "cli/check/line.h"
#include "cli/entry/entry.h"
#include "cli/explain/noted.h"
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
    static constexpr Judge judge = {
        defined, exercise.problem, mistakes, print_mistake, exercise.edges, exercise.small, exercise.small_problem};
};

// What an exercise's type tells: the numbers a problem has.
template <typename Exercise>
struct NumbersOf;

template <typename... Values>
struct NumbersOf<Exercise<Values...>> {
    template <typename Compute>
    static constexpr bool is_computation()
    {
        if constexpr (std::is_empty_v<Compute> && std::is_default_constructible_v<Compute> &&
            std::is_invocable_v<const Compute&, Values...> && std::is_invocable_v<const Compute&, Noted<Values>...>) {
            using Result = std::invoke_result_t<const Compute&, Values...>;
            using NotedResult = std::invoke_result_t<const Compute&, Noted<Values>...>;
            return (std::is_void_v<Result> || std::is_same_v<Result, Outcome>)&&std::is_same_v<Result, NotedResult>;
        } else {
            return false;
        }
    }

    static constexpr std::size_t arity = sizeof...(Values);
    template <const auto& exercise>
    using JudgeOf = detail::JudgeOf<exercise, Values...>;
    static constexpr Kind kinds[] = {(std::is_same_v<Values, int> ? Kind::integer : Kind::decimal)...};

    // A lambda that captures nothing can be made anew wherever it is needed.
    template <typename Compute, typename... Numbers>
    static Outcome answer_with(const std::tuple<Numbers...>& numbers)
    {
        if constexpr (std::is_void_v<std::invoke_result_t<const Compute&, Numbers...>>) {
            std::apply(Compute{}, numbers);
            return Outcome::answered;
        } else {
            return std::apply(Compute{}, numbers);
        }
    }

    template <typename Compute>
    static Outcome answer(NumberReader& reader)
    {
        // A braced list is evaluated from left to right: the numbers are read in order.
        const std::tuple<Values...> values{reader.read<Values>()...};
        if (reader.failed())
            return Outcome::bad_input;
        return answer_with<Compute>(values);
    }

    // The same computation on numbers that note its steps, each number read a step of its own.
    template <typename Compute>
    static Outcome noted(const ExplainedNumber* numbers, const std::string_view* names)
    {
        const auto input = []<typename Value>(const ExplainedNumber& number, std::string_view name) {
            if constexpr (std::is_same_v<Value, int>)
                return Noted<int>::input({number.integer, 0}, name);
            else // the float this program reads, or the double a solution in double reads
                return Noted<float>::input(
                    {0, way() == Way::single ? static_cast<double>(number.single) : number.as_double}, name);
        };
        return [&]<std::size_t... i>(std::index_sequence<i...>)
        {
            const std::tuple<Noted<Values>...> values{input.template operator()<Values>(numbers[i], names[i])...};
            return answer_with<Compute>(values);
        }
        (std::index_sequence_for<Values...>{});
    }

    // Batch lines wholly in memory, on the fast path (batch/fast_path.h).
    template <typename Compute>
    static constexpr auto answer_whole_lines = &detail::answer_whole_lines<Compute, Values...>;
};

} // namespace detail

template <const Program& program, const auto& exercise, typename Compute>
int run(int argc, char* argv[], Compute /*computation*/)
{
    using Numbers = detail::NumbersOf<std::remove_cvref_t<decltype(exercise)>>;
    constexpr bool is_computation = Numbers::template is_computation<Compute>();
    static_assert(is_computation,
        "the computation must be a lambda that captures nothing, is not mutable, takes the numbers of the "
        "exercise (cli::integer auto for an int, cli::single auto for a float), and returns nothing or a "
        "cli::Outcome");
    if constexpr (is_computation) {
        static_assert(count_words(program.number_names) == Numbers::arity,
            "the description names every number the computation takes");
        using Judge = typename Numbers::template JudgeOf<exercise>;
        return detail::executable_main(argc, argv,
            {program, Numbers::kinds, &Numbers::template answer<Compute>, Numbers::template answer_whole_lines<Compute>,
                &Numbers::template noted<Compute>},
            Judge::judge);
    } else {
        return 2;
    }
}

} // namespace cli
