#pragma once

// What the two parser harnesses share: feeding a token to a streaming parser in pieces, and
// checking what it took against what a slow, obvious reading of the grammar says.

#include "parse.h"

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
struct Fed {
    std::string_view token; // the bytes up to the first white space
    std::size_t taken;      // how many of them the parser took
};

template <typename Parser>
Fed feed(Parser& parser, const std::uint8_t* data, std::size_t size, std::size_t piece)
{
    const auto* const begin = size == 0 ? data : data + 1;
    const auto* const end = data + size;
    const auto* p = begin;
    while (p != end) {
        const auto* const piece_end = end - p > static_cast<std::ptrdiff_t>(piece) ? p + piece : end;
        const auto* const stopped = parser.take(p, piece_end);
        if (stopped < p || stopped > piece_end)
            fail("the parser took bytes outside its piece", {});
        p = stopped;
        if (p != piece_end || parser.settled())
            break;
    }
    const auto* token_end = begin;
    while (token_end != end && !cli::is_space(*token_end))
        ++token_end;
    return {{reinterpret_cast<const char*>(begin), static_cast<std::size_t>(token_end - begin)},
        static_cast<std::size_t>(p - begin)};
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

// The token fed in pieces of the size the first byte says, and fed whole: the parser must take
// the same bytes and say the same of them either way.
template <typename Parser>
Fed feed(Parser& parser, const std::uint8_t* data, std::size_t size)
{
    const Fed fed = feed(parser, data, size, size == 0 ? 1 : 1 + data[0] % 24);
    Parser whole;
    const Fed at_once = feed(whole, data, size, size);
    const auto a = parser.result();
    const auto b = whole.result();
    if (fed.taken != at_once.taken || parser.settled() != whole.settled() || a.problem != b.problem ||
        !same_bits(a.value, b.value) || parser.text().length != whole.text().length ||
        (a.problem != cli::Problem::none && parser.text().shown() != whole.text().shown()))
        fail("the parser says other things of the token in pieces than whole", fed.token);
    return fed;
}

// What every parser must do with the bytes it took: stop only at the end of the token, or once
// settled, past the bytes a message shows; and keep those bytes and the length.
template <typename Parser>
void check_taken(const Parser& parser, const Fed& fed)
{
    if (fed.taken > fed.token.size())
        fail("the parser took white space", fed.token);
    if (fed.taken < fed.token.size() && !parser.settled())
        fail("the parser stopped inside the token without a verdict", fed.token);
    if (parser.settled() && fed.taken <= cli::TokenText::kept)
        fail("the parser stopped before taking what a message shows", fed.token);
    if (parser.text().length != fed.taken)
        fail("the parser's count of bytes is wrong", fed.token);
}

template <typename Parser>
void check_excerpt(const Parser& parser, const Fed& fed)
{
    if (parser.text().shown() != fed.token.substr(0, std::min(fed.taken, cli::TokenText::kept)))
        fail("the excerpt is not the token's first bytes", fed.token);
}

} // namespace harness
