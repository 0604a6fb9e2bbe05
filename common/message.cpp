#include "message.h"

#include <cerrno>

#include <unistd.h>

namespace cli {

void append_quoted(std::string& out, std::string_view text)
{
    // Escaped a piece at a time into a buffer, then appended at once.
    constexpr char hex[] = "0123456789abcdef";
    char escaped[4 * 64 + 2];
    std::size_t used = 0;
    escaped[used++] = '"';
    for (const char byte : text) {
        const auto c = static_cast<unsigned char>(byte);
        if (c == '"' || c == '\\') {
            escaped[used++] = '\\';
            escaped[used++] = byte;
        } else if (c >= 0x20 && c < 0x7f) {
            escaped[used++] = byte;
        } else {
            escaped[used++] = '\\';
            escaped[used++] = 'x';
            escaped[used++] = hex[c >> 4];
            escaped[used++] = hex[c & 0xf];
        }
        if (used > sizeof escaped - 5) {
            out.append(escaped, used);
            used = 0;
        }
    }
    escaped[used++] = '"';
    out.append(escaped, used);
}

std::string quoted(std::string_view text)
{
    std::string out;
    append_quoted(out, text);
    return out;
}

void append_quoted(std::string& out, const TokenText& text, bool stopped)
{
    append_quoted(out, text.shown());
    if (text.length > TokenText::kept)
        out.append(stopped ? "... (stopped after " : "... (").append(std::to_string(text.length)).append(" bytes)");
}

std::string& Messages::begin(std::uint64_t line)
{
    line_.assign(program_).append(": ");
    if (line != 0)
        line_.append("line ").append(std::to_string(line)).append(": ");
    return line_;
}

void Messages::send()
{
    line_ += '\n';
    write(line_);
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
