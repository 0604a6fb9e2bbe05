#include "cli/explain/tape.h"

#include "cli/explain/noted.h"
#include "cli/text/format.h"
#include "cli/text/precision.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace cli::detail {

constinit thread_local Tape* tape = nullptr;

namespace {

bool is_integer(Type type)
{
    return type == Type::integer || type == Type::wide;
}

// An integer step, exactly. The programs take every step that could leave the int range in 64
// bits, where none leaves that range, so the saturation below is never reached; it keeps a
// faulty computation from undefined behaviour here.
std::int64_t integer_result(Operation operation, std::int64_t a, std::int64_t b)
{
    std::int64_t result = 0;
    constexpr std::int64_t most = std::numeric_limits<std::int64_t>::max();
    switch (operation) {
    case Operation::add:
        return __builtin_add_overflow(a, b, &result) ? most : result;
    case Operation::subtract:
        return __builtin_sub_overflow(a, b, &result) ? most : result;
    case Operation::multiply:
        return __builtin_mul_overflow(a, b, &result) ? most : result;
    case Operation::divide:
        return b == 0 || (b == -1 && a == std::numeric_limits<std::int64_t>::min()) ? most : a / b;
    case Operation::remainder:
        return b == 0 || b == -1 ? 0 : a % b;
    case Operation::negate:
        return a == std::numeric_limits<std::int64_t>::min() ? most : -a;
    case Operation::absolute:
        return a == std::numeric_limits<std::int64_t>::min() ? most : (a < 0 ? -a : a);
    default:
        return a;
    }
}

// A real step in the precision of Real: float for a Single followed as the program computes it,
// double otherwise. Each operation is rounded to Real before the next, as in the program.
template <typename Real>
double real_result(Operation operation, double a, double b)
{
    const auto x = static_cast<Real>(a);
    const auto y = static_cast<Real>(b);
    switch (operation) {
    case Operation::add:
        return static_cast<double>(x + y);
    case Operation::subtract:
        return static_cast<double>(x - y);
    case Operation::multiply:
        return static_cast<double>(x * y);
    case Operation::divide:
        return static_cast<double>(x / y);
    case Operation::negate:
        return static_cast<double>(-x);
    case Operation::absolute:
        return static_cast<double>(std::fabs(x));
    case Operation::square_root:
        return std::sqrt(a); // of a Double, in double either way
    default:
        return a;
    }
}

} // namespace

std::uint32_t note(Entry entry)
{
    if (tape == nullptr)
        return no_entry;
    tape->entries.push_back(std::move(entry));
    return static_cast<std::uint32_t>(tape->entries.size() - 1);
}

std::uint32_t name_value(std::uint32_t entry, Type type, Value value, std::string_view name)
{
    if (tape == nullptr)
        return no_entry;
    if (entry != no_entry) {
        Entry& named = tape->entries[entry];
        if (named.name.empty() && named.operation != Operation::input) {
            named.name = name;
            return entry;
        }
    }
    Entry copy = entry_of(Operation::copy, type, {entry, type, value});
    copy.value = value;
    copy.name = name;
    return note(std::move(copy));
}

Made operate(Operation operation, Type type, const Operand& a, const Operand& b)
{
    Entry entry = entry_of(operation, type, a, b);
    if (operation == Operation::copy) {
        // a is the value assigned, b the variable it goes to, whose name it takes.
        entry.value = a.value;
        if (tape != nullptr && b.entry != no_entry)
            entry.name = tape->entries[b.entry].name;
        entry.operands[1] = {};
    } else if (is_integer(type)) {
        entry.value.whole = integer_result(operation, a.value.whole, b.value.whole);
    } else if (type == Type::single && way() == Way::single) {
        entry.value.real = real_result<float>(operation, a.value.real, b.value.real);
    } else {
        entry.value.real = real_result<double>(operation, a.value.real, b.value.real);
    }
    const Value value = entry.value;
    return {value, note(std::move(entry))};
}

Made convert(Type type, const Operand& from)
{
    Value value = from.value;
    if (type == Type::single) {
        // From an Integer, or a Double, each rounded once to float; in double, an Integer
        // becomes a double exactly (below 2^53, as every Integer here is) and a Double stays.
        const bool single = way() == Way::single;
        if (is_integer(from.type))
            value.real = single ? static_cast<double>(static_cast<float>(from.value.whole))
                                : static_cast<double>(from.value.whole);
        else if (from.type == Type::real && single)
            value.real = static_cast<double>(static_cast<float>(from.value.real));
    } else if (is_integer(type) && !is_integer(from.type)) {
        // Truncated toward zero. The code converts only a value in the int range, but one beyond
        // it is noted as the conversion it would be (truncates_to_int); its `whole` is then no
        // value of the step, which --explain takes from the operand.
        const double real = from.value.real;
        value.whole = std::isfinite(real) && std::fabs(real) < 9.0e18 ? static_cast<std::int64_t>(real) : 0;
    } else {
        // A Single widened to Double, or an Integer to 64 bits or back: exact, no step.
        return {value, from.entry};
    }
    Entry entry = entry_of(is_integer(type) ? Operation::to_integer : Operation::to_single, type, from);
    entry.value = value;
    return {value, note(std::move(entry))};
}

bool decide(Operation operation, const Operand& a, const Operand& b)
{
    const bool integers = is_integer(a.type);
    const auto compare = [&](auto x, auto y) {
        switch (operation) {
        case Operation::less:
            return x < y;
        case Operation::less_equal:
            return x <= y;
        case Operation::greater:
            return x > y;
        default:
            return x >= y;
        }
    };
    const bool holds = integers ? compare(a.value.whole, b.value.whole) : compare(a.value.real, b.value.real);
    Entry entry = entry_of(operation, Type::integer, a, b);
    entry.value.whole = holds ? 1 : 0;
    note(std::move(entry));
    return holds;
}

Made input(Type type, Value value, std::string_view name)
{
    Entry entry = entry_of(Operation::input, type);
    entry.value = value;
    entry.name = name;
    return {value, note(std::move(entry))};
}

std::string print_fixed(const Operand& number, int decimals)
{
    std::string text;
    if (way() == Way::single) {
        char digits[formatted_size + 32];
        char* end = format_fixed(digits, static_cast<float>(number.value.real), decimals);
        text.assign(digits, static_cast<std::size_t>(end - digits));
    } else {
        char digits[400];
        const int size = std::snprintf(digits, sizeof digits, "%.*f", decimals, number.value.real);
        text.assign(digits, static_cast<std::size_t>(std::min<int>(size, sizeof digits - 1)));
    }
    Entry entry = entry_of(Operation::fixed, Type::single, number);
    entry.value = number.value;
    entry.format = decimals;
    entry.text = text;
    note(std::move(entry));
    return text;
}

std::string print_padded(const Operand& number, int width)
{
    char digits[formatted_size];
    char* end = format_padded(digits, static_cast<int>(number.value.whole), width);
    std::string text(digits, static_cast<std::size_t>(end - digits));
    Entry entry = entry_of(Operation::padded, Type::integer, number);
    entry.value = number.value;
    entry.format = width;
    entry.text = text;
    note(std::move(entry));
    return text;
}

} // namespace cli::detail
