#include "cli/run/reader.h"

namespace cli {

static_assert(TokenText::capacity == Message::shown, "a message shows what a token keeps of itself");

void NumberReader::explain(Message& message) const
{
    if (error_ == ParseError::none) {
        // In batch mode a problem is its line, and it is the line that ended.
        message.append(within_line_ ? "line ended after " : "input ended after ")
            .append(taken_)
            .append(" of ")
            .append(count_);
        message.append(count_ == 1 ? " number" : " numbers");
    } else {
        message.append("number ").append(taken_ + 1).append(" of ").append(count_);
        message.append(": ").append(describe(error_)).append(", got ");
        message.append_quoted(text_.shown(), text_.length, stopped_);
    }
}

} // namespace cli
