#pragma once

// Messages on standard error, one line each: "program: message", or in batch mode
// "program: line N: message". Text from the input or the arguments is quoted so that it cannot
// act on the terminal that shows it, and shortened so that no input makes a long line.

#include "cli/io/sink.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace cli {

// A message being made: one line of text in a buffer of fixed size, made and written without
// allocating so that it can still be said when memory has run out. What does not fit is cut.
class Message {
public:
    static constexpr std::size_t capacity = 512;

    Message& append(std::string_view text);
    Message& append(std::uint64_t number);
    // Text quoted as a message quotes it (text/quote.h). Of a text longer than `most` bytes (at
    // most 100) only the first `most` are quoted, followed by its length.
    Message& append_quoted(std::string_view text, std::size_t most = shown);
    // The first bytes of a longer text, and the length of all of it; `stopped` when the reading
    // ended there, before the text did.
    Message& append_quoted(std::string_view first, std::uint64_t length, bool stopped);

    // How many bytes of a text a message quotes, unless told otherwise.
    static constexpr std::size_t shown = 32;
    static constexpr std::size_t most_shown = 100;

    std::string_view text() const { return {text_, size_}; }
    // The text with a newline after it, which always has room.
    std::string_view ended() &
    {
        text_[size_] = '\n';
        return {text_, size_ + 1};
    }
    void clear() { size_ = 0; }

private:
    char text_[capacity + 1];
    std::size_t size_ = 0;
};

class Messages {
public:
    explicit Messages(std::string_view program) : program_(program) { }

    // For runs inside another program: messages go to the end of a string instead; or, for a
    // batch worker, to its sink, with their line and without the prefix.
    void send_to(std::string* memory) { memory_ = memory; }
    void send_to(Sink* sink) { sink_ = sink; }

    // Line 0 is no line: the message is about the whole run.
    void report(std::string_view message, std::uint64_t line = 0)
    {
        begin(line).append(message);
        send();
    }
    // A message made in place: begin gives the line with its prefix, "program: " and perhaps
    // "line N: ", the caller appends the rest, and send writes it out with its newline.
    Message& begin(std::uint64_t line = 0);
    void send();
    // Text as it is, with no prefix.
    void write(std::string_view text);

private:
    std::string_view program_;
    std::string* memory_ = nullptr;
    Sink* sink_ = nullptr;
    Message message_;
    std::uint64_t line_number_ = 0; // of the message begun
    std::size_t prefix_size_ = 0;   // and the size of its prefix
};

} // namespace cli
