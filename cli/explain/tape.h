#pragma once

// The tape of a computation being explained: every step it took, in order, with the steps it
// was made from and its value. Numbers that note their steps (noted.h) write it; --explain and
// the manual page read it.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace cli::detail {

// How a computation is followed: its Singles rounded to float after every operation, as this
// program computes them, or carried in double, as Python's float, JavaScript's number or a C
// double would carry them.
enum class Way : unsigned char { single, in_double };

// The exercise's type of a value: an Integer, an Integer step computed in 64 bits (one that
// could leave the int range), a Single, a Double.
enum class Type : unsigned char { integer, wide, single, real };

enum class Operation : unsigned char {
    input, // a number read, by its name
    copy,  // a value given a name of its own, or assigned to another variable
    add,
    subtract,
    multiply,
    divide,    // integers: the quotient truncated toward zero
    remainder, // integers: the remainder of that, with the sign of the dividend
    negate,
    absolute,
    square_root, // of a Double
    to_single,   // an Integer converted, or a Double rounded, to Single
    to_integer,  // a Single or Double truncated toward zero
    less,        // the comparisons: a decision, whose value is 1 where it holds
    less_equal,
    greater,
    greater_equal,
    fixed,  // a Single printed with `format` decimals, as "%.Nf" prints it
    padded, // an Integer printed at least `format` wide, zero-filled, as "%0Nd" prints it
};

inline constexpr std::uint32_t no_entry = UINT32_MAX;

// A value of the computation: an integer (exact, in 64 bits) or a real (a float or a double,
// held as a double). Which one the type says.
struct Value {
    std::int64_t whole = 0;
    double real = 0;
};

// What an operation took: an earlier step, or a constant of the code (2, 9, 60).
struct Operand {
    std::uint32_t entry = no_entry;
    Type type = Type::integer;
    Value value; // the constant's, or the step's
};

struct Entry {
    Operation operation = Operation::input;
    Type type = Type::integer;
    Operand operands[2];
    Value value;
    std::string_view name; // the exercise's name for the value, where the code gives one
    int format = 0;
    std::string text; // what a print wrote
};

// An entry of an operation on operands.
inline Entry entry_of(Operation operation, Type type, const Operand& a = {}, const Operand& b = {})
{
    Entry entry;
    entry.operation = operation;
    entry.type = type;
    entry.operands[0] = a;
    entry.operands[1] = b;
    return entry;
}

struct Tape {
    Way way = Way::single;
    std::vector<Entry> entries;
};

// The tape that noted numbers write, while a computation is explained on this thread; null
// otherwise, when they note nothing.
extern constinit thread_local Tape* tape;

// Appends the entry to the tape, and returns its index (no_entry where there is no tape).
std::uint32_t note(Entry entry);

// Gives a name to the value of an entry: to the entry itself if it has none yet and is a step
// of its own, or else to a new entry, a copy, so that a number read or a named value keeps its
// name. Returns the entry that holds the name.
std::uint32_t name_value(std::uint32_t entry, Type type, Value value, std::string_view name);

// The way a tape follows, or the program's own where there is no tape.
inline Way way()
{
    return tape == nullptr ? Way::single : tape->way;
}

} // namespace cli::detail
