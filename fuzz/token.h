#pragma once

// What the two parser harnesses share: feeding a token to a streaming parser in pieces, and
// checking what it took against what a slow, obvious reading of the grammar says.

#include "cli/text/parse.h"
#include "tests/inputs/pieces.h"

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace harness {

[[noreturn]] inline void fail(const char* what, std::string_view token)
{
    std::fprintf(stderr, "%s, for the token \"%.*s\"\n", what, static_cast<int>(token.size()), token.data());
    std::abort();
}

// The input's first byte decides the size of the pieces; the rest, up to the first white space,
// is the token, which the parser is fed piece by piece with the bytes after it, as from a buffer.
struct Taken {
    std::string_view token; // the bytes up to the first white space
    std::size_t count;      // how many of them the parser took

    std::string_view taken() const { return token.substr(0, count); }
};

template <typename Parser>
Taken feed(Parser& parser, const std::uint8_t* data, std::size_t size, std::size_t piece)
{
    // From the pointer libFuzzer gives, even for no bytes: the parsers are never handed a null one.
    const std::size_t skipped = size == 0 ? 0 : 1;
    const std::string_view bytes(reinterpret_cast<const char*>(data) + skipped, size - skipped);
    const std::size_t count = pieces::feed(parser, bytes, piece);
    if (count == pieces::outside)
        fail("the parser took bytes outside its piece", {});
    std::size_t token_end = 0;
    while (token_end != bytes.size() && !cli::is_space(static_cast<unsigned char>(bytes[token_end])))
        ++token_end;
    return {bytes.substr(0, token_end), count};
}

// Values compared bit for bit: a float's sign of zero counts too.
template <typename T>
bool same_bits(T a, T b)
{
    if constexpr (sizeof(T) == 4)
        return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
    else
        return a == b;
}

// What every parser must do with the bytes it took: stop only at the end of the token, or once
// settled, past the bytes a message shows; and keep those bytes and the length.
template <typename Parser>
void check_taken(const Parser& parser, const Taken& fed)
{
    if (fed.count > fed.token.size())
        fail("the parser took white space", fed.token);
    if (fed.count < fed.token.size() && !parser.settled())
        fail("the parser stopped inside the token without a verdict", fed.token);
    if (parser.settled() && fed.count <= cli::TokenText::capacity)
        fail("the parser stopped before taking what a message shows", fed.token);
    if (parser.text().length != fed.count)
        fail("the parser's count of bytes is wrong", fed.token);
}

// The token fed in pieces of the size the first byte says, and fed whole: the parser must take
// the same bytes and say the same of them either way, and take them as check_taken says.
template <typename Parser>
Taken feed(Parser& parser, const std::uint8_t* data, std::size_t size)
{
    const Taken fed = feed(parser, data, size, size == 0 ? 1 : 1 + data[0] % 24);
    Parser whole;
    const Taken at_once = feed(whole, data, size, size);
    const auto a = parser.result();
    const auto b = whole.result();
    if (fed.count != at_once.count || parser.settled() != whole.settled() || a.error != b.error ||
        !same_bits(a.value, b.value) || parser.text().length != whole.text().length ||
        (a.error != cli::ParseError::none && parser.text().shown() != whole.text().shown()))
        fail("the parser says other things of the token in pieces than whole", fed.token);
    check_taken(parser, fed);
    return fed;
}

template <typename Parser>
void check_excerpt(const Parser& parser, const Taken& fed)
{
    if (parser.text().shown() != fed.token.substr(0, std::min(fed.count, cli::TokenText::capacity)))
        fail("the excerpt is not the token's first bytes", fed.token);
}

} // namespace harness
