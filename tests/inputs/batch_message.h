#pragma once

// What batch mode says of a line that a separate run on it alone rejects: that run's message,
// with "line N: " after the program's name, and "line ended" where the run says "input ended",
// since in batch mode a problem is its line.

#include <cstdint>
#include <string>
#include <string_view>

namespace batch_message {

// `alone` is the separate run's message after its "program: ", newline included.
inline std::string of_line(std::string_view program, std::uint64_t line, std::string_view alone)
{
    std::string message = std::string(program).append(": line ").append(std::to_string(line)).append(": ");
    if (alone.starts_with("input ended"))
        return message.append("line").append(alone.substr(5));
    return message.append(alone);
}

} // namespace batch_message
