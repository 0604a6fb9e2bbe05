#include "cli/run/numbers.h"

namespace cli {

static_assert(TokenText::capacity == Line::shown, "a message shows what a token keeps of itself");

void Numbers::explain(Line& message) const
{
    if (problem_ == Problem::none) {
        // In batch mode a problem is its line, and it is the line that ended.
        message.append(within_line_ ? "line ended after " : "input ended after ")
            .append(taken_)
            .append(" of ")
            .append(count_);
        message.append(count_ == 1 ? " number" : " numbers");
    } else {
        message.append("number ").append(taken_ + 1).append(" of ").append(count_);
        message.append(": ").append(describe(problem_)).append(", got ");
        message.append_quoted(text_.shown(), text_.length, stopped_);
    }
}

} // namespace cli
