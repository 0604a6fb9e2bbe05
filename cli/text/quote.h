#pragma once

// Quoting: text from outside the program (its input, its arguments, a candidate's output) shown
// so that no byte of it can act on the terminal that shows it, in one of three styles; any text
// as the inside of a C string literal; and any bytes as a JSON string or as XML text or an XML
// attribute's value that every parser reads.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace cli {

enum class Quoting : unsigned char {
    // In double quotes: printable ASCII as it is, a quote or backslash after a backslash, every
    // other byte as \xHH. For messages, which are one line each.
    message,
    // As message, with a newline, a carriage return and a tab shown as \n, \r and \t. For the
    // lines of --check's report, which quote whole lines of output.
    report,
    // A word as a shell reads it back: as it is where every byte is plain, else in single quotes
    // where every byte is printable ASCII, else in $'...' with a quote and a backslash after a
    // backslash and every byte that is not printable as \xHH. For command lines to copy, which
    // must not act on the terminal either.
    shell,
    // The text of a C string literal, without its quotes: as report, but a byte that is not
    // printable and has no name as \ooo. For code and lists made from the programs' texts.
    c_string,
    // A JSON string, in double quotes: printable ASCII as it is, a quote or backslash after a
    // backslash, a newline, a carriage return and a tab as \n, \r and \t, and every other byte
    // as \u00HH, the character of its value, so that bytes that are no UTF-8 stay ASCII.
    json,
    // XML text, for an element or an attribute in double quotes: printable ASCII as it is, but &,
    // <, > and " as &amp; &lt; &gt; &quot;, a newline and a tab as they are, and every other byte
    // as report shows it, \xHH, which XML 1.0 could not carry.
    xml,
    // The value of an XML attribute in double quotes: as xml, but a newline, a carriage return
    // and a tab as &#10; &#13; &#9;, which a parser reads back as they were, where as they are it
    // would make each a blank of the value.
    xml_attribute,
};

// The most quote() writes for a text of `size` bytes.
constexpr std::size_t quoted_size(std::size_t size)
{
    return 6 * size + 3;
}

// Writes `text` quoted in `style` into `out`, which has room for quoted_size(text.size())
// bytes; returns the end of what it wrote.
char* quote(char* out, std::string_view text, Quoting style);

// The first `most` bytes of `text` quoted, followed by the length of it all where it is
// longer: "abc"... (4096 bytes).
std::string quoted(std::string_view text, Quoting style = Quoting::message, std::size_t most = SIZE_MAX);
// `first`, the start of a text of `length` bytes, quoted and followed by the cut note where the
// text is longer or its reading `stopped` there: "abc"... (stopped after 4096 bytes).
std::string quoted(std::string_view first, std::uint64_t length, bool stopped, Quoting style);

// What follows the quoted part of a text that is cut, the text's length: "... (4096 bytes)", or
// where the reading of it stopped there, "... (stopped after 4096 bytes)". Writes at most
// cut_note_size bytes into `out`; returns the end of what it wrote.
inline constexpr std::size_t cut_note_size = 48;
char* write_cut_note(char* out, std::uint64_t length, bool stopped);

} // namespace cli
