#pragma once

// The runner every program plugs into. A program's main describes the program and hands over its
// computation, a function from the numbers it reads to the answer it prints:
//
//     return cli::run<program>(argc, argv, [](int a, int b) {
//         swap(&a, &b);
//         cli::print(a, ' ', b, '\n');
//     });
//
// The runner owns the rest: the arguments (-h, --help, --version, -b, --batch), reading and
// checking the numbers, the messages, the check that every write arrived, and the exit status.
// The numbers are read in the order of the function's parameters, an int for an int parameter
// and a float for a float one. A computation that can fail returns cli::answered or
// cli::out_of_range; it prints only when it answers, and anything it printed is taken back when
// it does not.

#include "numbers.h"
#include "output.h"
#include "program.h"
#include "range.h"

#include <span>
#include <tuple>
#include <type_traits>

namespace cli {

enum class Outcome : unsigned char { answered, out_of_range, bad_input };
inline constexpr Outcome answered = Outcome::answered;
inline constexpr Outcome out_of_range = Outcome::out_of_range;

namespace detail {

using Answer = Outcome (*)(const void* compute, Numbers& numbers);

struct Solver {
    const Program& program;
    std::span<const Kind> reads;
    const void* compute;
    Answer answer;
};

// The one entry: runs the program as its arguments say and returns its exit status.
int main(int argc, char* argv[], const Solver& solver);

template <typename T>
constexpr Kind kind_of()
{
    static_assert(std::is_same_v<T, int> || std::is_same_v<T, float>, "a program reads ints and floats");
    return std::is_same_v<T, int> ? Kind::integer : Kind::decimal;
}

template <typename T>
T read(Numbers& numbers)
{
    if constexpr (kind_of<T>() == Kind::integer)
        return numbers.read<IntegerParser>();
    else
        return numbers.read<DecimalParser>();
}

template <typename Member>
struct Signature;

template <typename Compute, typename Result, typename... Parameters>
struct Signature<Result (Compute::*)(Parameters...) const> {
    static constexpr std::size_t arity = sizeof...(Parameters);
    static constexpr Kind kinds[arity == 0 ? 1 : arity] = {kind_of<std::remove_cvref_t<Parameters>>()...};

    static Outcome answer(const void* compute, Numbers& numbers)
    {
        // A braced list is evaluated from left to right: the numbers are read in order.
        const std::tuple<std::remove_cvref_t<Parameters>...> values{read<std::remove_cvref_t<Parameters>>(numbers)...};
        if (numbers.failed())
            return Outcome::bad_input;
        const Compute& computation = *static_cast<const Compute*>(compute);
        if constexpr (std::is_void_v<Result>) {
            std::apply(computation, values);
            return Outcome::answered;
        } else {
            static_assert(std::is_same_v<Result, Outcome>, "a computation returns nothing or a cli::Outcome");
            return std::apply(computation, values);
        }
    }
};

} // namespace detail

template <const Program& program, typename Compute>
int run(int argc, char* argv[], const Compute& compute)
{
    using Signature = detail::Signature<decltype(&Compute::operator())>;
    static_assert(
        count_words(program.reads) == Signature::arity, "the description names every number the computation takes");
    return detail::main(argc, argv, {program, {Signature::kinds, Signature::arity}, &compute, &Signature::answer});
}

} // namespace cli
