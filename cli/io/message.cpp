#include "cli/io/message.h"

#include "cli/io/descriptor.h"
#include "cli/text/quote.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include <unistd.h>

namespace cli {

Message& Message::append(std::string_view text)
{
    const std::size_t size = std::min(text.size(), capacity - size_);
    std::memcpy(text_ + size_, text.data(), size);
    size_ += size;
    return *this;
}

Message& Message::append(std::uint64_t number)
{
    char digits[20];
    const char* const end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    return append({digits, static_cast<std::size_t>(end - digits)});
}

Message& Message::append_quoted(std::string_view text, std::size_t most)
{
    return append_quoted(text.substr(0, std::min(most, most_shown)), text.size(), false);
}

Message& Message::append_quoted(std::string_view first, std::uint64_t length, bool stopped)
{
    // Quoted into a buffer that holds the worst case, then appended.
    char quoted[quoted_size(most_shown) + cut_note_size];
    char* end = quote(quoted, first.substr(0, most_shown), Quoting::message);
    if (length > first.size())
        end = write_cut_note(end, length, stopped);
    return append({quoted, static_cast<std::size_t>(end - quoted)});
}

Message& Messages::begin(std::uint64_t line)
{
    message_.clear();
    message_.append(program_).append(": ");
    if (line != 0)
        message_.append("line ").append(line).append(": ");
    line_number_ = line;
    prefix_size_ = message_.text().size();
    return message_;
}

void Messages::send()
{
    if (sink_ != nullptr)
        sink_->take_message(line_number_, message_.text().substr(prefix_size_));
    else
        write(message_.ended());
}

void Messages::write(std::string_view text)
{
    if (memory_ != nullptr) {
        *memory_ += text;
        return;
    }
    // One write for the whole line where the system takes it so, so that lines from several
    // programs do not mix. If standard error itself fails there is nowhere left to say so.
    write_all(STDERR_FILENO, text);
}

} // namespace cli
