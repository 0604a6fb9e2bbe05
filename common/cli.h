#pragma once

// The runner every program plugs into. A program's main describes the program and hands over its
// computation, a lambda from the numbers it reads to the answer it prints:
//
//     return cli::run<program>(argc, argv, [](int a, int b) {
//         swap(&a, &b);
//         cli::print(a, ' ', b, '\n');
//     });
//
// The runner owns the rest: the arguments, reading and checking the numbers, the messages, the
// check that every write arrived, and the exit status. The numbers are read in the order of the
// lambda's parameters, an int for an int parameter and a float for a float one. A computation
// that can fail returns cli::answered or cli::out_of_range; it prints only when it answers, and
// anything it printed is taken back when it does not.

#include "common/entry.h"
#include "common/numbers.h"
#include "common/output.h"
#include "common/precision.h"
#include "common/program.h"
#include "common/range.h"
#include "common/solver.h"

#include <tuple>
#include <type_traits>

namespace cli {

namespace detail {

template <typename T>
inline constexpr bool is_number = std::is_same_v<T, int> || std::is_same_v<T, float>;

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
    static constexpr Kind kinds[] = {
        (std::is_same_v<std::remove_cvref_t<Parameters>, int> ? Kind::integer : Kind::decimal)...};

    static Outcome answer(Numbers& numbers)
    {
        // A braced list is evaluated from left to right: the numbers are read in order.
        const std::tuple<std::remove_cvref_t<Parameters>...> values{numbers.read<std::remove_cvref_t<Parameters>>()...};
        if (numbers.failed())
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

template <const Program& program, typename Compute>
int run(int argc, char* argv[], Compute /*computation*/)
{
    constexpr bool is_computation = detail::is_computation<Compute>();
    static_assert(is_computation,
        "the computation must be a lambda that captures nothing, is not mutable, takes the numbers it reads as "
        "int and float parameters, and returns nothing or a cli::Outcome");
    if constexpr (is_computation) {
        using Signature = detail::Signature<decltype(&Compute::operator())>;
        static_assert(count_words(program.numbers) == Signature::arity,
            "the description names every number the computation takes");
        return detail::entry(argc, argv, {program, Signature::kinds, &Signature::answer});
    } else {
        return 2;
    }
}

} // namespace cli
