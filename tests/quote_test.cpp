#include "cli/text/quote.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

// The three ways text from outside is quoted, each checked on the bytes that make them differ.

namespace {

struct Quoted {
    std::string_view text;
    cli::Quoting style;
    std::string expected;
};

} // namespace

TEST(Quote, EachStyleEscapesWhatATerminalOrAShellWouldActOn)
{
    using enum cli::Quoting;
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
    };
    for (const Quoted& each : cases) {
        std::string out(cli::quoted_size(each.text.size()), '\0');
        out.resize(static_cast<std::size_t>(cli::quote(out.data(), each.text, each.style) - out.data()));
        EXPECT_EQ(out, each.expected) << "style " << static_cast<int>(each.style);
    }
}

TEST(Quote, ACutTextIsFollowedByItsLength)
{
    EXPECT_EQ(cli::quoted("abcdef", cli::Quoting::report, 3), R"("abc"... (6 bytes))");
    EXPECT_EQ(cli::quoted("abc", cli::Quoting::report, 3), R"("abc")");
    char note[cli::cut_note_size];
    EXPECT_EQ(std::string(note, cli::write_cut_note(note, 18446744073709551615U, true)),
        "... (stopped after 18446744073709551615 bytes)");
}
