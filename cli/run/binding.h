#pragma once

// A program bound to the runner: its description, the kinds of the numbers it reads, and the
// functions, made from its computation by cli::run, that read one problem's numbers and answer
// it.

#include "cli/run/program.h"
#include "cli/run/reader.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace cli {

// What became of one problem. A computation that can fail returns answered or out_of_range;
// bad_input is the runner's, for numbers that could not be read.
enum class Outcome : unsigned char { answered, out_of_range, bad_input };
inline constexpr Outcome answered = Outcome::answered;
inline constexpr Outcome out_of_range = Outcome::out_of_range;

namespace detail {

// A number of a problem as --explain reads it: an int, or a decimal both as the float this program
// reads and as the double nearest its text, which Python's float() or C's %lf reads.
struct ExplainedNumber {
    int integer = 0;
    float single = 0;
    double as_double = 0;
};

// A program as the runner sees it.
struct Binding {
    const Program& program;
    std::span<const Kind> kinds; // of the numbers, in the order they are read
    Outcome (*answer)(NumberReader& reader);
    // The fast path of batch mode (batch/fast_path.h): answers the lines wholly in [begin, filled)
    // that it takes, from the first on; returns where it stopped and counts the lines in `lines`.
    const unsigned char* (*answer_whole_lines)(
        const unsigned char* begin, const unsigned char* filled, std::uint64_t& lines);
    // --explain: the computation on numbers that note its steps (explain/noted.h), given the
    // problem's numbers and their names, on the tape of the way followed.
    Outcome (*noted)(const ExplainedNumber* numbers, const std::string_view* names);
};

} // namespace detail
} // namespace cli
