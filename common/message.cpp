#include "message.h"

#include <cerrno>

#include <unistd.h>

namespace cli {

std::string quoted(std::string_view text)
{
    constexpr char hex[] = "0123456789abcdef";
    std::string out = "\"";
    for (const char byte : text) {
        const auto c = static_cast<unsigned char>(byte);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += byte;
        } else if (c >= 0x20 && c < 0x7f) {
            out += byte;
        } else {
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 0xf];
        }
    }
    out += '"';
    return out;
}

std::string quoted(const TokenText& text, bool stopped)
{
    std::string out = quoted(text.shown());
    if (text.length > TokenText::kept)
        out += (stopped ? "... (stopped after " : "... (") + std::to_string(text.length) + " bytes)";
    return out;
}

void Messages::report(std::string_view message, std::uint64_t line)
{
    std::string text(program_);
    text += ": ";
    if (line != 0)
        text += "line " + std::to_string(line) + ": ";
    text += message;
    text += '\n';
    write(text);
}

void Messages::write(std::string_view text)
{
    if (memory_ != nullptr) {
        *memory_ += text;
        return;
    }
    // One write for the whole text, so that lines from several programs do not mix. If standard
    // error itself fails there is nowhere left to say so.
    std::string_view rest = text;
    while (!rest.empty()) {
        const ssize_t written = ::write(STDERR_FILENO, rest.data(), rest.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return;
        rest.remove_prefix(static_cast<std::size_t>(written));
    }
}

} // namespace cli
