#pragma once

// Messages on standard error, one line each: "program: message", or in batch mode
// "program: line N: message". Text from the input is quoted so that it cannot act on the
// terminal that shows it.

#include "parse.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace cli {

// Text in double quotes: printable ASCII stays, a quote or backslash gets a backslash, every other
// byte becomes \xHH.
std::string quoted(std::string_view text);
void append_quoted(std::string& out, std::string_view text);

// A token in double quotes, cut after TokenText::kept bytes. A longer token is followed by its
// length, or, when the parser stopped before its end, by how much of it was read.
void append_quoted(std::string& out, const TokenText& text, bool stopped);

class Messages {
public:
    explicit Messages(std::string_view program) : program_(program) { }

    // For runs inside another program: messages go to the end of a string instead.
    void send_to(std::string* memory) { memory_ = memory; }

    // Line 0 is no line: the message is about the whole run.
    void report(std::string_view message, std::uint64_t line = 0)
    {
        begin(line).append(message);
        send();
    }
    // A message made in place: begin gives the line with its prefix, "program: " and perhaps
    // "line N: ", the caller appends the rest, and send writes it out.
    std::string& begin(std::uint64_t line = 0);
    void send();
    // Text as it is, with no prefix.
    void write(std::string_view text);

private:
    std::string_view program_;
    std::string* memory_ = nullptr;
    std::string line_; // kept from one message to the next, so that it is made only once
};

} // namespace cli
