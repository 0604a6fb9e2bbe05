#include "cli/text/quote.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace cli {

namespace {

constexpr char hex_digits[] = "0123456789abcdef";

bool printable(unsigned char c)
{
    return c >= 0x20 && c < 0x7f;
}

// A byte a shell takes as part of a plain word, which needs no quotes.
bool plain_in_shell(unsigned char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
        std::string_view("_./=:,+@%-").find(static_cast<char>(c)) != std::string_view::npos;
}

char* put(char* out, std::string_view text)
{
    std::memcpy(out, text.data(), text.size());
    return out + text.size();
}

// How the bytes inside the quotes are written: printable ASCII as it is, the quote and the
// backslash after a backslash, and every other byte as an escape, \n, \r and \t where
// `control_by_name`. A shell's \x takes at most two hex digits, so a digit after one stands for
// itself; C's takes every hex digit that follows, and so a C string gets \ooo instead, of which
// C reads three digits at most.
struct Escapes {
    char quote;
    bool control_by_name;
    bool octal = false;
};

char* put_inside(char* out, std::string_view text, Escapes escapes)
{
    for (const char byte : text) {
        const auto c = static_cast<unsigned char>(byte);
        if (byte == escapes.quote || c == '\\') {
            *out++ = '\\';
            *out++ = byte;
        } else if (printable(c)) {
            *out++ = byte;
        } else if (escapes.control_by_name && (c == '\n' || c == '\r' || c == '\t')) {
            *out++ = '\\';
            *out++ = c == '\n' ? 'n' : c == '\r' ? 'r' : 't';
        } else if (escapes.octal) {
            *out++ = '\\';
            *out++ = static_cast<char>('0' + (c >> 6));
            *out++ = static_cast<char>('0' + ((c >> 3) & 7));
            *out++ = static_cast<char>('0' + (c & 7));
        } else {
            *out++ = '\\';
            *out++ = 'x';
            *out++ = hex_digits[c >> 4];
            *out++ = hex_digits[c & 0xf];
        }
    }
    return out;
}

char* put_in_double_quotes(char* out, std::string_view text, bool control_by_name)
{
    *out++ = '"';
    out = put_inside(out, text, {.quote = '"', .control_by_name = control_by_name});
    *out++ = '"';
    return out;
}

char* quote_for_shell(char* out, std::string_view text)
{
    const auto all = [text](bool (*test)(unsigned char)) {
        return std::ranges::all_of(text, [test](char c) { return test(static_cast<unsigned char>(c)); });
    };
    if (!text.empty() && all(plain_in_shell))
        return put(out, text);
    if (!all(printable)) {
        // In single quotes a byte that is not printable would reach the terminal as it is; in
        // $'...' the shell makes it of \xHH.
        out = put(out, "$'");
        out = put_inside(out, text, {.quote = '\'', .control_by_name = false});
        *out++ = '\'';
        return out;
    }
    // In single quotes every byte stands for itself but the quote, which ends them: it is
    // written as an end, an escaped quote and a new start.
    *out++ = '\'';
    for (const char c : text)
        out = c == '\'' ? put(out, "'\\''") : (*out = c, out + 1);
    *out++ = '\'';
    return out;
}

char* put_json(char* out, std::string_view text)
{
    *out++ = '"';
    for (const char byte : text) {
        const auto c = static_cast<unsigned char>(byte);
        if (byte == '"' || byte == '\\') {
            *out++ = '\\';
            *out++ = byte;
        } else if (printable(c)) {
            *out++ = byte;
        } else if (c == '\n' || c == '\r' || c == '\t') {
            *out++ = '\\';
            *out++ = c == '\n' ? 'n' : c == '\r' ? 'r' : 't';
        } else {
            out = put(out, "\\u00");
            *out++ = hex_digits[c >> 4];
            *out++ = hex_digits[c & 0xf];
        }
    }
    *out++ = '"';
    return out;
}

char* put_xml(char* out, std::string_view text, bool attribute)
{
    for (const char byte : text) {
        const auto c = static_cast<unsigned char>(byte);
        if (attribute && (byte == '\n' || byte == '\r' || byte == '\t')) {
            out = put(out, byte == '\n' ? "&#10;" : byte == '\r' ? "&#13;" : "&#9;");
        } else if (byte == '&') {
            out = put(out, "&amp;");
        } else if (byte == '<') {
            out = put(out, "&lt;");
        } else if (byte == '>') {
            out = put(out, "&gt;");
        } else if (byte == '"') {
            out = put(out, "&quot;");
        } else if (printable(c) || c == '\n' || c == '\t') {
            *out++ = byte;
        } else {
            out = put(out, "\\x");
            *out++ = hex_digits[c >> 4];
            *out++ = hex_digits[c & 0xf];
        }
    }
    return out;
}

} // namespace

char* quote(char* out, std::string_view text, Quoting style)
{
    switch (style) {
    case Quoting::message:
        return put_in_double_quotes(out, text, false);
    case Quoting::report:
        return put_in_double_quotes(out, text, true);
    case Quoting::shell:
        return quote_for_shell(out, text);
    case Quoting::c_string:
        return put_inside(out, text, {.quote = '"', .control_by_name = true, .octal = true});
    case Quoting::json:
        return put_json(out, text);
    case Quoting::xml:
        return put_xml(out, text, false);
    case Quoting::xml_attribute:
        return put_xml(out, text, true);
    }
    return out;
}

char* write_cut_note(char* out, std::uint64_t length, bool stopped)
{
    out = put(out, stopped ? "... (stopped after " : "... (");
    out = std::to_chars(out, out + 20, length).ptr;
    return put(out, " bytes)");
}

std::string quoted(std::string_view text, Quoting style, std::size_t most)
{
    return quoted(text.substr(0, most), text.size(), false, style);
}

std::string quoted(std::string_view first, std::uint64_t length, bool stopped, Quoting style)
{
    std::string out(quoted_size(first.size()) + cut_note_size, '\0');
    char* end = quote(out.data(), first, style);
    if (stopped || length > first.size())
        end = write_cut_note(end, length, stopped);
    out.resize(static_cast<std::size_t>(end - out.data()));
    return out;
}

} // namespace cli
