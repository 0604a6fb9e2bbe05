#pragma once

// Numbers that note every step made with them. A program's computation is written once, over the
// numbers it is carried out in: int, std::int64_t, float and double as every run computes it, or
// the Noted ones, for --explain and the manual page's ALGORITHM. An operation on Noted numbers
// computes what the same operation on the program's own types computes, and writes a step to
// the tape (tape.h): what it did, to which steps, and what came out. Nothing of this runs in a
// program's own runs, which never see a Noted number.
//
//     template <typename Integer>
//     cli::Single<Integer> fahr(Integer tc)
//     {
//         using Single = cli::Single<Integer>;
//         const Single celsius_degrees = static_cast<Single>(tc);
//         ...
//
// A computation is followed twice (detail::Way): its Singles rounded to float after every step,
// as the program computes them, and carried in double, as Python, JavaScript or a C double would
// carry them; Integers are exact either way, and a Double is a double in both.

#include "cli/explain/tape.h"
#include "cli/io/output.h"
#include "cli/run/range.h"

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>

namespace cli {

template <typename Value>
class Noted;

namespace detail {

template <typename T>
inline constexpr bool is_noted = false;
template <typename Value>
inline constexpr bool is_noted<Noted<Value>> = true;

// The program's own type of a number, noted or not.
template <typename T>
struct Plain {
    using type = T;
};
template <typename Value>
struct Plain<Noted<Value>> {
    using type = Value;
};
template <typename T>
using plain_t = typename Plain<T>::type;

template <typename Number>
constexpr Type type_of()
{
    if constexpr (std::is_same_v<Number, int>)
        return Type::integer;
    else if constexpr (std::is_same_v<Number, std::int64_t>)
        return Type::wide;
    else if constexpr (std::is_same_v<Number, float>)
        return Type::single;
    else
        return Type::real;
}

template <typename Number>
constexpr Value value_of_constant(Number constant)
{
    if constexpr (std::is_integral_v<Number>)
        return {constant, 0};
    else
        return {0, static_cast<double>(constant)};
}

template <typename T>
Operand operand_of(const T& number)
{
    if constexpr (is_noted<T>)
        return {number.entry(), type_of<plain_t<T>>(), number.value()};
    else
        return {no_entry, type_of<T>(), value_of_constant(number)};
}

// A value and the step that made it.
struct Made {
    Value value;
    std::uint32_t entry;
};

// The operation, carried out in `type` in the way the tape follows, and noted.
Made operate(Operation operation, Type type, const Operand& a, const Operand& b = {});
// A conversion to `type`, noted where it is a step: to Single (rounding) and to an Integer
// (truncation). Widening is exact, and an int from a 64-bit step is taken only where it fits.
Made convert(Type type, const Operand& from);
// A comparison, noted as a decision; whether it holds.
bool decide(Operation operation, const Operand& a, const Operand& b);
Made input(Type type, Value value, std::string_view name);
// What a print of a noted number writes, in the way the tape follows, noted.
std::string print_fixed(const Operand& number, int decimals);
std::string print_padded(const Operand& number, int width);

template <typename A, typename B>
concept operands = (is_noted<A> || is_noted<B>)&&std::is_arithmetic_v<plain_t<A>>&& std::is_arithmetic_v<plain_t<B>> &&
    (std::is_integral_v<plain_t<A>> == std::is_integral_v<plain_t<B>>);

// The type of a + b, as C++ gives it for the program's own types.
template <typename A, typename B>
using Result = Noted<std::common_type_t<plain_t<A>, plain_t<B>>>;

} // namespace detail

template <typename Value>
class Noted {
    static_assert(std::is_same_v<Value, int> || std::is_same_v<Value, std::int64_t> || std::is_same_v<Value, float> ||
        std::is_same_v<Value, double>);

public:
    // A constant of the code (9, 2.0f): no step of its own.
    Noted(Value constant) : value_(detail::value_of_constant(constant)) { }

    // A conversion, as the code writes it, with static_cast.
    template <typename From>
    explicit Noted(const Noted<From>& from) : Noted(detail::convert(detail::type_of<Value>(), detail::operand_of(from)))
    { }

    Noted(const Noted&) = default;
    Noted(Noted&&) noexcept = default;
    Noted& operator=(Noted&&) noexcept = default;
    ~Noted() = default;
    // The assignment of another variable's value is a step of its own (first <- fourth).
    Noted& operator=(const Noted& other)
    {
        // A variable that held no value of its own (0, to be written through an out-parameter)
        // just takes the other's.
        if (entry_ == detail::no_entry)
            value_ = other.value_, entry_ = other.entry_;
        else if (this != &other)
            *this = Noted(detail::operate(detail::Operation::copy, detail::type_of<Value>(), detail::operand_of(other),
                detail::operand_of(*this)));
        return *this;
    }

    // A number read, and its name; a decimal in the way followed, as a float or as a double.
    static Noted input(detail::Value value, std::string_view name)
    {
        return Noted(detail::input(detail::type_of<Value>(), value, name));
    }
    static Noted made(detail::Made made) { return Noted(made); }

    // In the way followed: an integer exactly, a real as a double.
    detail::Value value() const { return value_; }
    std::uint32_t entry() const { return entry_; }

    Noted operator-() const
    {
        return Noted(detail::operate(detail::Operation::negate, detail::type_of<Value>(), detail::operand_of(*this)));
    }

private:
    explicit Noted(detail::Made made) : value_(made.value), entry_(made.entry) { }

    detail::Value value_;
    std::uint32_t entry_ = detail::no_entry;
};

// The exercise's four types, in the family of a number: the program's own (int, std::int64_t
// for an Integer step that could leave the int range, float, double), or the noted ones.
template <typename T>
struct Numbers {
    static_assert(std::is_arithmetic_v<T>);
    using Integer = int;
    using Wide = std::int64_t;
    using Single = float;
    using Double = double;
};
template <typename Value>
struct Numbers<Noted<Value>> {
    using Integer = Noted<int>;
    using Wide = Noted<std::int64_t>;
    using Single = Noted<float>;
    using Double = Noted<double>;
};
template <typename T>
using Integer = typename Numbers<T>::Integer;
template <typename T>
using Wide = typename Numbers<T>::Wide;
template <typename T>
using Single = typename Numbers<T>::Single;
template <typename T>
using Double = typename Numbers<T>::Double;

// What a computation's parameters are: an int or a float, noted or not.
template <typename T>
concept integer = std::same_as<T, int> || std::same_as<T, Noted<int>>;
template <typename T>
concept single = std::same_as<T, float> || std::same_as<T, Noted<float>>;

// The exercise's name for a value: nothing for the program's own numbers; a noted one is shown
// by it.
template <typename Number>
requires std::is_arithmetic_v<Number> Number named(std::string_view /*name*/, Number value)
{
    return value;
}
template <typename Value>
Noted<Value> named(std::string_view name, const Noted<Value>& value)
{
    return Noted<Value>::made(
        {value.value(), detail::name_value(value.entry(), detail::type_of<Value>(), value.value(), name)});
}

// then() where the condition holds, and `otherwise` where it does not, for a choice that a table
// of problems makes a matter of chance, such as the sign of a number read. The program's own
// numbers compute then() either way, so it must be defined for every value it may see, and take
// one of the two with a conditional move: a branch on the condition, mispredicted on about half
// the lines, took longer than the arithmetic of both. A noted number, as an if would, computes
// and notes then() only where the condition holds.
template <typename Number, typename Then>
requires std::is_integral_v<Number> Number chosen(bool condition, Then then, Number otherwise)
{
    const Number taken = then();
    // Needed here whatever the condition, it is not moved into a branch of its own, and the
    // compiler still knows its range for the steps after the choice.
    asm("" : : "r"(taken));
    return condition ? taken : otherwise;
}
template <typename Value, typename Then>
Noted<Value> chosen(bool condition, Then then, const Noted<Value>& otherwise)
{
    return condition ? Noted<Value>(then()) : otherwise;
}

#define CLI_NOTED_ARITHMETIC(symbol, operation)                                                                        \
    template <typename A, typename B>                                                                                  \
    requires detail::operands<A, B> detail::Result<A, B>                                                               \
    operator symbol(const A& a, const B& b)                                                                            \
    {                                                                                                                  \
        using R = detail::Result<A, B>;                                                                                \
        return R::made(detail::operate(detail::Operation::operation, detail::type_of<detail::plain_t<R>>(),            \
            detail::operand_of(a), detail::operand_of(b)));                                                            \
    }
CLI_NOTED_ARITHMETIC(+, add)
CLI_NOTED_ARITHMETIC(-, subtract)
CLI_NOTED_ARITHMETIC(*, multiply)
CLI_NOTED_ARITHMETIC(/, divide)
CLI_NOTED_ARITHMETIC(%, remainder)
#undef CLI_NOTED_ARITHMETIC

#define CLI_NOTED_COMPARISON(symbol, operation)                                                                        \
    template <typename A, typename B>                                                                                  \
    requires detail::operands<A, B>                                                                                    \
    bool operator symbol(const A& a, const B& b)                                                                       \
    {                                                                                                                  \
        return detail::decide(detail::Operation::operation, detail::operand_of(a), detail::operand_of(b));             \
    }
CLI_NOTED_COMPARISON(<, less)
CLI_NOTED_COMPARISON(<=, less_equal)
CLI_NOTED_COMPARISON(>, greater)
CLI_NOTED_COMPARISON(>=, greater_equal)
#undef CLI_NOTED_COMPARISON

// Found by argument-dependent lookup where the code says `using std::abs; abs(x)`.
template <typename Value>
Noted<Value> abs(const Noted<Value>& number)
{
    return Noted<Value>::made(
        detail::operate(detail::Operation::absolute, detail::type_of<Value>(), detail::operand_of(number)));
}
inline Noted<double> sqrt(const Noted<double>& number)
{
    return Noted<double>::made(
        detail::operate(detail::Operation::square_root, detail::Type::real, detail::operand_of(number)));
}

// The range checks of range.h, on the value in the way followed.
inline bool fits_int(const Noted<std::int64_t>& number)
{
    return fits_int(number.value().whole);
}
// A float that no int holds is noted converted all the same: the code checks before it
// converts, so that the conversion, which has no answer, is never taken, and without it the
// steps would stop short of the one that fails.
inline bool truncates_to_int(const Noted<float>& number)
{
    const double value = number.value().real;
    const bool truncates = value >= -2147483648.0 && value < 2147483648.0;
    if (!truncates)
        static_cast<void>(Noted<int>(number));
    return truncates;
}

// fixed() and zero_padded() of output.h, for noted numbers.
struct NotedFixed {
    Noted<float> number;
    int decimals;
};
inline NotedFixed fixed(const Noted<float>& number, int decimals)
{
    return {number, decimals};
}
struct NotedPadded {
    Noted<int> number;
    int width;
};
inline NotedPadded zero_padded(const Noted<int>& number, int width)
{
    return {number, width};
}

namespace detail {

template <typename T>
inline constexpr bool noted_part = is_noted<T> || std::is_same_v<T, NotedFixed> || std::is_same_v<T, NotedPadded>;

// What a part is printed as: a noted number as what it prints, anything else as it is.
template <typename Part>
struct PrintedAs {
    using type = const Part&;
};
template <std::integral Value>
struct PrintedAs<Noted<Value>> {
    using type = int;
};
template <>
struct PrintedAs<NotedFixed> {
    using type = std::string;
};
template <>
struct PrintedAs<NotedPadded> {
    using type = std::string;
};

template <typename Part>
const Part& printable(const Part& part)
{
    return part;
}
template <std::integral Value>
int printable(const Noted<Value>& number)
{
    return static_cast<int>(number.value().whole); // what is printed is an int
}
inline std::string printable(const NotedFixed& fixed)
{
    return print_fixed(operand_of(fixed.number), fixed.decimals);
}
inline std::string printable(const NotedPadded& padded)
{
    return print_padded(operand_of(padded.number), padded.width);
}

} // namespace detail

// print() of output.h, for parts of which some are noted.
template <typename... Parts>
requires(detail::noted_part<Parts> || ...) void print(const Parts&... parts)
{
    // A braced list is evaluated from left to right, so the prints are noted in their order.
    const std::tuple<typename detail::PrintedAs<Parts>::type...> printed{detail::printable(parts)...};
    std::apply([](const auto&... part) { print(part...); }, printed);
}

} // namespace cli
