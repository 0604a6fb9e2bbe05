#include "cli/io/output.h"
#include "cli/run/reader.h"
#include "cli/text/parse.h"
#include "tests/inputs/grammar.h"
#include "tests/inputs/pieces.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

// The parsers in-process, on many tokens, each followed by a blank and more bytes, as in a buffer:
// fed whole and fed in pieces they must take the same bytes and say the same, and what they say
// must be what a slow reading of the grammar says (ints) or what strtof makes of the token
// (decimals), bit for bit.

namespace {

// What a parser said of a buffer, and how much of it it took.
struct Verdict {
    std::size_t taken;
    bool settled;
    cli::ParseError error;
    std::uint32_t bits; // of the value
    std::uint64_t length;
    std::string shown;
};

// Feeds `buffer` in pieces of `piece` bytes, the first of them `first` bytes long if not 0.
template <typename Parser>
Verdict feed(const std::string& buffer, std::size_t piece, std::size_t first = 0)
{
    Parser parser;
    const std::size_t taken = pieces::feed(parser, buffer, piece, first);
    const auto result = parser.result();
    std::uint32_t bits = 0;
    if constexpr (std::is_same_v<decltype(result.value), float>)
        bits = std::bit_cast<std::uint32_t>(result.value);
    else
        bits = static_cast<std::uint32_t>(result.value);
    return {taken, parser.settled(), result.error, bits, parser.text().length, std::string(parser.text().shown())};
}

// Tokens of the bytes that matter to a parser, short and long, with the numbers at its limits.
std::vector<std::string> tokens(std::string_view alphabet, std::uint64_t seed)
{
    std::vector<std::string> all = {"0", "-0", "+7", "2147483647", "-2147483648", "2147483648", "-2147483649",
        "99999999999999999999", "00000000000000000000000000000000000000001", "1.5", "-.25", "5.", "3e-2", "1e39",
        "1e-46", "7e-46", "3.4028235e38", "3.4028236e38", "1.000000059604644775390625", "inf", "-NaN", "1e", "."};
    // Where the digits' count changes, which decides how many of them are kept as a number.
    std::string digits = "1";
    for (int k = 0; k <= 20; ++k, digits += '0') {
        all.push_back(digits);
        all.push_back(digits + ".0");
        all.emplace_back(static_cast<std::size_t>(k + 1), '9');
    }
    // Exponents of every length, at the edges of what one double operation can scale exactly
    // (10^22) and of the float range.
    for (const char* mantissa : {"1", "2.5", "123.456", ".5", "7.", "-3"})
        for (const char* exponent : {"e0", "e5", "e-7", "e15", "E+22", "e-22", "e23", "e-23", "e38", "e-38", "e39",
                 "e-45", "e-46", "e100", "e0001", "e-0010"})
            all.push_back(std::string(mantissa) + exponent);
    // Sixteen digits whose nearest double lies exactly halfway between two floats, the decimal
    // itself above or below it: rounding through the double would go the wrong way for half of
    // them.
    for (const char* tricky : {"9.351831972599030e-01", "1.144114276394248e-02", "2.701270610817843e+16",
             "5.001941754017025e-04", "7.594666182994843e-01", "7.682328345254064e-03", "9.119041824340820e+01",
             "1.807169938616484e+17", "0.9351831972599030", "91.19041824340820"})
        all.emplace_back(tricky);
    // Longer than the digits a parser keeps: 1 + 2^-24 is halfway between two floats, and only a
    // digit far behind it says which way it rounds.
    for (const std::size_t zeros : {150u, 173u, 174u, 175u, 176u, 200u, 300u}) {
        const std::string halfway = "1.000000059604644775390625" + std::string(zeros, '0');
        all.push_back(halfway);
        all.push_back(halfway + "1");
        all.push_back("-" + halfway + "1e-3");
    }
    std::mt19937_64 random(seed);
    for (int i = 0; i < 100000; ++i) {
        std::string token;
        const std::size_t length = 1 + random() % (random() % 4 == 0 ? 48 : 14);
        for (std::size_t k = 0; k < length; ++k)
            token += alphabet[random() % alphabet.size()];
        all.push_back(token);
    }
    return all;
}

template <typename Parser, typename Check>
void expect_the_same_in_pieces(const std::vector<std::string>& all, const Check& check)
{
    for (const std::string& token : all) {
        const std::string buffer = token + " " + std::string(64, '5');
        const Verdict whole = feed<Parser>(buffer, buffer.size());
        SCOPED_TRACE("token: \"" + token + "\"");
        const auto expect_as_whole = [&](const Verdict& pieces, const std::string& how) {
            ASSERT_EQ(pieces.taken, whole.taken) << how;
            ASSERT_EQ(pieces.settled, whole.settled) << how;
            ASSERT_EQ(pieces.error, whole.error) << how;
            ASSERT_EQ(pieces.bits, whole.bits) << how;
            ASSERT_EQ(pieces.length, whole.length) << how;
            if (whole.error != cli::ParseError::none) {
                ASSERT_EQ(pieces.shown, whole.shown) << how;
            }
        };
        for (const std::size_t piece : {std::size_t{1}, std::size_t{3}, std::size_t{8}, std::size_t{17}})
            expect_as_whole(feed<Parser>(buffer, piece), "in pieces of " + std::to_string(piece));
        // Cut once, the rest of the token then in one piece with room behind it, as when a
        // token crosses the end of a read.
        for (std::size_t first = 1; first < token.size() && first <= 40; ++first)
            expect_as_whole(feed<Parser>(buffer, buffer.size(), first), "cut after " + std::to_string(first));
        // A parser stops inside a token only once it cannot be a number, past what a message shows.
        if (whole.taken < token.size()) {
            ASSERT_TRUE(whole.settled);
            ASSERT_GT(whole.taken, cli::TokenText::capacity);
        } else {
            ASSERT_EQ(whole.taken, token.size());
        }
        check(token.substr(0, whole.taken), whole);
    }
}

} // namespace

TEST(Parse, IntegersAreWhatTheGrammarSays)
{
    expect_the_same_in_pieces<cli::IntegerParser>(
        tokens("0123456789000+-x/:", 1), [](const std::string& taken, const Verdict& fed) {
            const cli::ParsedInteger expected = grammar::integer(taken);
            ASSERT_EQ(fed.error, expected.error);
            if (expected.error == cli::ParseError::none) {
                ASSERT_EQ(static_cast<int>(fed.bits), expected.value);
            } else {
                ASSERT_EQ(fed.shown, taken.substr(0, cli::TokenText::capacity));
            }
            if (fed.settled) {
                ASSERT_FALSE(grammar::may_become_integer(taken));
            }
        });
}

TEST(Parse, DecimalsAreWhatStrtofSays)
{
    expect_the_same_in_pieces<cli::DecimalParser>(
        tokens("0123456789012345678901234567.eE+-x/:", 2), [](const std::string& taken, const Verdict& fed) {
            if (fed.settled) {
                ASSERT_NE(fed.error, cli::ParseError::none);
                return;
            }
            const cli::ParsedDecimal expected = grammar::decimal(taken);
            ASSERT_EQ(fed.error, expected.error);
            ASSERT_EQ(fed.bits, std::bit_cast<std::uint32_t>(expected.value));
            if (expected.error != cli::ParseError::none) {
                ASSERT_EQ(fed.shown, taken.substr(0, cli::TokenText::capacity));
            }
        });
}

TEST(Parse, WholeTokensAsTheStreamingParsersSayThem)
{
    EXPECT_EQ(cli::parse_integer("-2147483648").value, -2147483648);
    EXPECT_EQ(cli::parse_integer("1 2").error, cli::ParseError::not_an_integer); // white space inside
    EXPECT_EQ(cli::parse_integer("").error, cli::ParseError::not_an_integer);
    EXPECT_EQ(cli::parse_decimal("0.1").value, 0.1f);
    EXPECT_EQ(cli::parse_decimal("1 2").error, cli::ParseError::not_a_number);
    EXPECT_EQ(cli::describe(cli::ParseError::too_large_for_float), "number too large for single precision");
}

TEST(NumberReader, ReadsMemoryInPiecesAsAFile)
{
    // The reader of runs inside another program: the same numbers whatever the pieces, a
    // token across pieces included, and the end of the input after the last.
    static char buffer[cli::Output::capacity];
    cli::Output output(buffer);
    std::string written;
    output.send_to(&written);
    for (const std::size_t piece : {std::size_t{1}, std::size_t{2}, std::size_t{5}, std::size_t{1000}}) {
        SCOPED_TRACE(piece);
        cli::Input input(output, " 12\t-7\n\n+2147483647 1.5", piece);
        cli::NumberReader reader(input, false, 4);
        EXPECT_EQ(reader.read<int>(), 12);
        EXPECT_EQ(reader.read<int>(), -7);
        EXPECT_EQ(reader.read<int>(), 2147483647);
        EXPECT_EQ(reader.read<float>(), 1.5f);
        EXPECT_FALSE(reader.failed());
        cli::NumberReader more(input, false, 1);
        EXPECT_EQ(more.read<int>(), 0);
        EXPECT_TRUE(more.failed());
        EXPECT_FALSE(input.failed());
    }
}
