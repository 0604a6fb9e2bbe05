#pragma once

// A program described once, as data: its --help, its usage line, its manual page and the list of
// programs that the tests use are made from this, and the names of its numbers decide the
// "number 2 of 4" of its messages.

#include <cstddef>
#include <string_view>

namespace cli {

// What a number in the input must be: an int, or decimal text rounded to a float.
enum class Kind : unsigned char { integer, decimal };

struct Program {
    std::string_view name;
    // What it computes, as a phrase to follow the name: "the area of a triangle ...".
    std::string_view summary;
    // The names of the numbers it reads, in the order it reads them, separated by blanks.
    std::string_view number_names;
    // What those numbers are and what it prints, in plain sentences: --help wraps them, and a
    // manual page fills them.
    std::string_view description;
    // An input, and what the program prints for it.
    std::string_view example_input;
    std::string_view example_output;
};

constexpr std::size_t count_words(std::string_view text)
{
    std::size_t words = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
        words += text[i] != ' ' && (i == 0 || text[i - 1] == ' ');
    return words;
}

} // namespace cli
