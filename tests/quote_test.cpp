/*
 * Checks quoting from three sides: a table pins the exact output of cli::quote for samples in each
 * style, the note after a shortened text is compared, and a real bash reads shell-quoted words
 * back. The tests share no state; the last one starts /bin/bash through run, so it needs that
 * shell installed.
 */
#include "cli/text/quote.h"
#include "tests/run.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

// The ways text from outside is quoted, each checked on the bytes that make them differ.

namespace {

// The text is a view with its own length, so a sample can hold NUL.
struct Quoted {
    std::string_view text;
    cli::Quoting style;
    std::string expected;
};

} // namespace

TEST(Quote, EachStyleEscapesWhatATerminalOrAShellWouldActOn)
{
    using enum cli::Quoting;
    // A hex escape in C++ takes all the hex digits that follow, so "\x01" "2" is split to stay two
    // bytes; $'\x012' can be expected from it because bash stops after two digits. Octal escapes
    // stop at three, so "\0331" needs no split.
    const Quoted cases[] = {
        {"12 -7", message, R"("12 -7")"},
        {"a\"b\\c", message, R"("a\"b\\c")"},
        {"\n\r\t\x1b", message, R"("\x0a\x0d\x09\x1b")"},
        {"\xc3\xa9\x7f", message, R"("\xc3\xa9\x7f")"},
        {std::string_view("a\0b", 3), message, R"("a\x00b")"},
        {"\n\r\t\x1b", report, R"("\n\r\t\x1b")"},
        {"a\"b\\c", report, R"("a\"b\\c")"},
        {"./solution", shell, "./solution"},
        {"x=1,y:2@3%+-_", shell, "x=1,y:2@3%+-_"},
        {"", shell, "''"},
        {"two words", shell, "'two words'"},
        {"it's", shell, R"('it'\''s')"},
        {"$HOME;rm", shell, "'$HOME;rm'"},
        {"a\\b", shell, R"('a\b')"},
        {"sol\x1b[2Jution", shell, R"($'sol\x1b[2Jution')"},
        {"it's\n", shell, R"($'it\'s\x0a')"},
        {"a\\b\tc", shell, R"($'a\\b\x09c')"},
        {"\x01"
         "2",
            shell, R"($'\x012')"},
        {"\xc3\xa9\x7f", shell, R"($'\xc3\xa9\x7f')"},
        {std::string_view("\0", 1), shell, R"($'\x00')"},
        {"a\"b\\c'd", c_string, R"(a\"b\\c'd)"},
        {"\n\r\t", c_string, R"(\n\r\t)"},
        {"\0331\177", c_string, R"(\0331\177)"},
        {"\xc3\xa9", c_string, R"(\303\251)"},
        {std::string_view("\0007", 2), c_string, R"(\0007)"},
        {"<a&b>\"", xml, "&lt;a&amp;b&gt;&quot;"},
        {"a\nb\tc\rd\x1b", xml, "a\nb\tc\\x0dd\\x1b"},
        {"<a&b>\"", xml_attribute, "&lt;a&amp;b&gt;&quot;"},
        {"a\nb\tc\rd\x1b", xml_attribute, "a&#10;b&#9;c&#13;d\\x1b"},
    };
    for (const Quoted& each : cases) {
        std::string out(cli::quoted_size(each.text.size()), '\0');
        // quote returns the end of what it wrote, so the buffer, sized beforehand from the text's
        // length, is cut to the bytes in use.
        out.resize(static_cast<std::size_t>(cli::quote(out.data(), each.text, each.style) - out.data()));
        EXPECT_EQ(out, each.expected) << "style " << static_cast<int>(each.style);
    }
}

TEST(Quote, ACutTextIsFollowedByItsLength)
{
    // Six bytes against a limit of three keep the first three and name the full length; a text of
    // just three gets no note.
    EXPECT_EQ(cli::quoted("abcdef", cli::Quoting::report, 3), R"("abc"... (6 bytes))");
    EXPECT_EQ(cli::quoted("abc", cli::Quoting::report, 3), R"("abc")");
    char note[cli::cut_note_size];
    // The largest 64-bit number, 20 digits long, must still fit the note's buffer.
    EXPECT_EQ(std::string(note, cli::write_cut_note(note, 18446744073709551615U, true)),
        "... (stopped after 18446744073709551615 bytes)");
}

TEST(Quote, AShellReadsAQuotedWordBackAsTheBytesItWas)
{
    // Every byte but NUL, which no argument can hold, alone and among others.
    std::vector<std::string> words = {"plain", "two words", "it's", "a\\b", "$(date)`x`\"", "\x1b[2J", "'\\'\n"};
    std::string every;
    for (int c = 1; c < 256; ++c) {
        every += static_cast<char>(c);
        words.emplace_back(1, static_cast<char>(c));
    }
    words.push_back(every);
    // One bash reads them all, printing each followed by a NUL.
    std::string script = "printf '%s\\0'";
    // printf goes through its format again for the arguments left over, so one call prints all the
    // words.
    for (const std::string& word : words)
        script.append(" ").append(cli::quoted(word, cli::Quoting::shell));
    const Result read_back = run("/bin/bash", "", {.args = {"-c", script}});
    ASSERT_EQ(read_back.status, 0) << read_back.err;
    std::size_t at = 0;
    for (const std::string& word : words) {
        const std::size_t end = read_back.out.find('\0', at);
        ASSERT_NE(end, std::string::npos);
        EXPECT_EQ(read_back.out.substr(at, end - at), word) << cli::quoted(word, cli::Quoting::report);
        at = end + 1;
    }
    // Nothing may follow the last word's NUL.
    EXPECT_EQ(at, read_back.out.size());
}
