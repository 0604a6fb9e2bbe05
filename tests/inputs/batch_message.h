#pragma once

// What batch mode says of a line that a separate run on it alone rejects: that run's message,
// with "line N: " after the program's name, and "line ended" where the run says "input ended",
// since in batch mode a problem is its line.

#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>

namespace batch_message {

// Appends that message to `messages`, in the room it has kept, with nothing made on the way.
// `alone` is the separate run's message after its "program: ", newline included.
inline void append_of_line(std::string& messages, std::string_view program, std::uint64_t line, std::string_view alone)
{
    char number[20];
    const std::to_chars_result written = std::to_chars(number, number + sizeof number, line);
    messages.append(program).append(": line ").append(number, written.ptr).append(": ");
    if (alone.starts_with("input ended"))
        messages.append("line").append(alone.substr(5));
    else
        messages.append(alone);
}

inline std::string of_line(std::string_view program, std::uint64_t line, std::string_view alone)
{
    std::string message;
    append_of_line(message, program, line, alone);
    return message;
}

} // namespace batch_message
