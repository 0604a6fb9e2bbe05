#pragma once

// The numbers of one problem, read from the input in turn. After a missing or bad number every
// later read reads nothing and gives 0, and the runner reports the first. The reads are here, in
// a header, so that each program's reading is compiled with its computation.

#include "cli/io/input.h"
#include "cli/io/message.h"
#include "cli/text/parse.h"

#include <cstddef>
#include <type_traits>
#include <utility>

namespace cli {

class NumberReader {
public:
    // `within_line`: the problem ends with its line (batch mode); `count`: how many it has.
    NumberReader(Input& input, bool within_line, std::size_t count)
        : input_(input), within_line_(within_line), count_(count)
    { }

    // The next number, an int or a float.
    template <typename Number>
    Number read()
    {
        if constexpr (std::is_same_v<Number, int>)
            return read_with<IntegerParser>();
        else
            return read_with<DecimalParser>();
    }

    // The next decimal number, as the float it is read as and as the double nearest its text
    // (for --explain).
    std::pair<float, double> read_decimal_and_double()
    {
        DecimalParser parser;
        const float value = read_into(parser);
        return {value, failed_ ? 0.0 : parser.nearest_double()};
    }

    bool failed() const { return failed_; }

    // Appends why the problem has no numbers: "input ended after 1 of 2 numbers" (in batch mode
    // "line ended ..."), "number 3 of 6: ...".
    void explain(Message& message) const;

private:
    template <typename Parser>
    auto read_with() -> decltype(Parser{}.result().value)
    {
        Parser parser;
        return read_into(parser);
    }

    template <typename Parser>
    auto read_into(Parser& parser) -> decltype(parser.result().value)
    {
        if (failed_)
            return {};
        const int next = input_.skip_space(within_line_);
        if (next == Input::end || next == '\n') {
            failed_ = true;
            return {};
        }
        input_.parse(parser);
        const auto result = parser.result();
        if (result.error != ParseError::none) {
            failed_ = true;
            error_ = result.error;
            text_ = parser.text();
            stopped_ = parser.settled();
            return {};
        }
        ++taken_;
        return result.value;
    }

    Input& input_;
    bool within_line_;
    std::size_t count_;
    std::size_t taken_ = 0;
    bool failed_ = false;
    ParseError error_ = ParseError::none; // with failed_: the input or the line ended first
    bool stopped_ = false;
    TokenText text_;
};

} // namespace cli
