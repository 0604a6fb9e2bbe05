#pragma once

// Bytes fed to a streaming parser in pieces, as a buffer that reads refill hands them over: what
// the parsers' tests and fuzzers do to check that a token says the same however it is cut.

#include <cstddef>
#include <string_view>

namespace pieces {

inline constexpr std::size_t outside = static_cast<std::size_t>(-1);

// Feeds `bytes` in pieces of `piece` bytes, the first of them `first` bytes long if not 0, until
// the parser stops short of a piece's end or is settled. Returns how many bytes it took, or
// `outside` if it ever claimed to stop outside the piece it was given.
template <typename Parser>
std::size_t feed(Parser& parser, std::string_view bytes, std::size_t piece, std::size_t first = 0)
{
    const auto* const begin = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* const end = begin + bytes.size();
    const auto* p = begin;
    while (p != end) {
        const std::size_t size = p == begin && first != 0 ? first : piece;
        const auto* const piece_end = end - p > static_cast<std::ptrdiff_t>(size) ? p + size : end;
        const auto* const stopped = parser.take(p, piece_end);
        if (stopped < p || stopped > piece_end)
            return outside;
        p = stopped;
        if (p != piece_end || parser.settled())
            break;
    }
    return static_cast<std::size_t>(p - begin);
}

} // namespace pieces
