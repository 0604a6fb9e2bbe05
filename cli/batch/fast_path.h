#pragma once

// The fast path of batch mode: a line wholly in the input buffer, its tokens found in one pass
// over its bytes, its ints parsed a word at a time with no branch on their bytes, and one verdict
// for the whole line. It takes only lines whose numbers are all plainly valid and whose answer
// is printed; every other line it leaves where it is, and the runner reads that line the usual
// way, which then says what it says of it. So whatever the fast path takes, it answers as the
// usual way would, and what it cannot be sure of it does not take.

#include "cli/io/input.h"
#include "cli/io/output.h"
#include "cli/run/binding.h"
#include "cli/text/digits.h"
#include "cli/text/parse.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <tuple>
#include <type_traits>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h> // part of every x86-64 processor
#endif

namespace cli::detail {

// The longest line it takes, its newline included: two words of one bit a byte.
inline constexpr std::size_t longest_fast_line = 128;

// The bytes of one token, up to the white space after it.
struct Token {
    const unsigned char* begin;
    const unsigned char* end;
};

// One bit a byte, for 16 bytes: whether each is white space; `newlines`, whether each is '\n'.
inline std::uint32_t space_bits(const unsigned char* bytes, std::uint32_t& newlines)
{
#if defined(__SSE2__)
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
    const __m128i blank = _mm_cmpeq_epi8(block, _mm_set1_epi8(' '));
    // \t to \r are 9 to 13: moved to -128 to -124, they are the only bytes below -123 as signed.
    const __m128i moved = _mm_add_epi8(block, _mm_set1_epi8(static_cast<char>(0x80 - '\t')));
    const __m128i control = _mm_cmplt_epi8(moved, _mm_set1_epi8(-128 + ('\r' - '\t') + 1));
    newlines = static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, _mm_set1_epi8('\n'))));
    return static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_or_si128(blank, control)));
#else
    std::uint32_t spaces = 0;
    newlines = 0;
    for (unsigned i = 0; i < 16; ++i) {
        spaces |= static_cast<std::uint32_t>(is_space(bytes[i])) << i;
        newlines |= static_cast<std::uint32_t>(bytes[i] == '\n') << i;
    }
    return spaces;
#endif
}

// One bit a byte, for the 64 bytes from `bytes`: whether each is white space, and whether each is
// '\n'.
struct Window {
    std::uint64_t spaces;
    std::uint64_t newlines;
};

inline Window window_at(const unsigned char* bytes)
{
    Window window{0, 0};
    for (unsigned at = 0; at < 64; at += 16) {
        std::uint32_t newlines = 0;
        window.spaces |= static_cast<std::uint64_t>(space_bits(bytes + at, newlines)) << at;
        window.newlines |= static_cast<std::uint64_t>(newlines) << at;
    }
    return window;
}

// A bit where a token starts or ends, in a word of one bit a byte of white space whose first byte
// follows white space: where a byte differs from the one before it. They alternate, a start
// first.
constexpr std::uint64_t token_edges(std::uint64_t spaces)
{
    return spaces ^ ((spaces << 1) | 1);
}

// The first `count` tokens of the line whose bytes are [from, newline) of the word `edges`
// (token_edges), into `tokens` as bytes from `base`. Returns how many of them it has. The edges
// of the lines before it are ignored, and so are those after the newline, since the newline
// ends the line's last token.
inline std::size_t tokens_between(
    std::uint64_t edges, unsigned from, unsigned newline, const unsigned char* base, Token* tokens, std::size_t count)
{
    std::uint64_t bits = edges & (~std::uint64_t{0} << from);
    for (std::size_t found = 0; found < count; ++found) {
        // No edge left reads as 64, past any newline in the word.
        const auto start = static_cast<unsigned>(std::countr_zero(bits));
        if (start >= newline)
            return found;
        bits &= bits - 1;
        tokens[found] = {base + start, base + std::countr_zero(bits)};
        bits &= bits - 1;
    }
    return count;
}

// What long_line found.
struct LongLine {
    const unsigned char* newline; // the end of the line; null where it is not taken
    std::size_t tokens;           // how many of the tokens asked for it has, up to that many
};

// The line that starts at `begin` and has no newline in its first 64 bytes, which `first` holds:
// if its newline comes before `filled` and within longest_fast_line bytes, its end and its first
// `count` tokens. The bytes up to filled + readable_after may be read.
inline LongLine long_line(
    const unsigned char* begin, const Window& first, const unsigned char* filled, Token* tokens, std::size_t count)
{
    // Sixteen bytes at a time from the 65th, up to the newline.
    const auto limit = static_cast<std::size_t>(std::min<std::ptrdiff_t>(filled - begin, longest_fast_line));
    std::uint64_t spaces = 0;
    std::size_t length = limit;
    for (std::size_t at = 64; at < limit; at += 16) {
        std::uint32_t newlines = 0;
        spaces |= static_cast<std::uint64_t>(space_bits(begin + at, newlines)) << (at - 64);
        if (newlines != 0) {
            length = at + static_cast<std::size_t>(std::countr_zero(newlines));
            break;
        }
    }
    if (length >= limit)
        return {nullptr, 0};
    // The second word's first byte follows the first word's last; the newline ends the last
    // token of the line, and what starts after it is not of the line.
    std::uint64_t edges[2] = {token_edges(first.spaces), spaces ^ ((spaces << 1) | (first.spaces >> 63))};
    std::size_t word = 0;
    const auto next_edge = [&]() -> std::size_t {
        if (edges[word] == 0 && word == 0)
            word = 1;
        const std::uint64_t bits = edges[word];
        if (bits == 0)
            return longest_fast_line;
        edges[word] = bits & (bits - 1);
        return 64 * word + static_cast<std::size_t>(std::countr_zero(bits));
    };
    for (std::size_t found = 0; found < count; ++found) {
        const std::size_t start = next_edge();
        if (start >= length)
            return {begin + length, found};
        tokens[found] = {begin + start, begin + next_edge()};
    }
    return {begin + length, count};
}

// Eight bytes from `bytes`, the first the lowest.
inline std::uint64_t word_at(const unsigned char* bytes)
{
    std::uint64_t word = 0;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

// The value of the first `count` bytes of `word` as digits, from one to eight, and in
// `not_digits` a nonzero word if any of them is no digit.
inline std::uint64_t value_of_digits(std::uint64_t word, unsigned count, std::uint64_t& not_digits)
{
    constexpr std::uint64_t ones = 0x0101010101010101;
    const std::uint64_t values = word ^ (ones * '0');
    const unsigned unused = 8 * (8 - count); // the bits of the bytes after them
    // As in leading_digits: a top bit where a byte's value is 10 or more. A carry out of one
    // can spoil only the bytes after it, and the first of them is marked already.
    not_digits = (((values + ones * (0x80 - 10)) | values) & (ones * 0x80)) << unused;
    return combine_digits(values << unused);
}

// The int a token stands for, if it is plainly one: a sign or none, and one to ten digits of a
// value in range. Anything else sets `bad`, and what is returned means nothing.
inline int integer_of(const Token& token, bool& bad)
{
    // The words from the first byte and from the second are both read at once, and the sign
    // picks one: the digits' word does not wait for the sign to be read first. What limits these
    // short lines is the chain from a line's bytes to its answer.
    const std::uint64_t from_first = word_at(token.begin);
    const std::uint64_t from_second = word_at(token.begin + 1);
    const auto first = static_cast<unsigned char>(from_first);
    const bool negative = first == '-';
    const bool sign = is_sign(first);
    const std::uint64_t word = sign ? from_second : from_first;
    const auto count = static_cast<unsigned>(token.end - token.begin) - sign;
    if (count - 1 > 9) { // no digit, or more than ten (leading zeros among them, maybe)
        bad = true;
        return 0;
    }
    std::uint64_t not_digits = 0;
    std::uint64_t magnitude = 0;
    if (count <= 8) {
        magnitude = value_of_digits(word, count, not_digits);
    } else {
        // The last eight end where the token ends, whatever its sign.
        std::uint64_t not_low_digits = 0;
        const std::uint64_t high = value_of_digits(word, count - 8, not_digits);
        magnitude = high * 100000000 + value_of_digits(word_at(token.end - 8), 8, not_low_digits);
        not_digits |= not_low_digits;
    }
    constexpr std::uint64_t largest = 2147483647;
    bad = bad | (not_digits != 0) | (magnitude > largest + negative); // one branch later, for all
    const auto value = static_cast<std::int64_t>(magnitude);
    return static_cast<int>(negative ? -value : value);
}

// The float a token stands for, by the decimal parser itself: its own fast path takes a plain
// decimal a word at a time. The parser must take the whole token and find no problem with it.
inline float parsed_decimal_of(const Token& token, const unsigned char* readable, bool& bad)
{
    DecimalParser parser;
    const unsigned char* const stopped = parser.take(token.begin, readable);
    const ParsedDecimal result = parser.result();
    bad = bad || stopped != token.end || result.error != ParseError::none;
    return result.value;
}

// The float a token stands for. The commonest decimals (detail::plain_decimal) are read here,
// with no parser's state to keep, and rounded through double (detail::rounded_through_double):
// being the nearest float, it is the parser's too. Any other token goes to the parser; those it
// finds a problem with set `bad`.
inline float decimal_of(const Token& token, const unsigned char* readable, bool& bad)
{
    const PlainDecimal plain = plain_decimal(token.begin);
    const auto exponent = static_cast<std::int64_t>(plain.exponent);
    const std::int64_t power =
        (plain.exponent_negative ? -exponent : exponent) - static_cast<std::int64_t>(plain.decimals);
    if (plain.stop == token.end && plain.digits < two_to_the_53 && power >= -22 && power <= 22) {
        // The sign goes into the sign bit, which a nonnegative float has clear: no branch on it.
        if (const float magnitude = rounded_through_double(plain.digits, power); magnitude >= 0.0f)
            return std::bit_cast<float>(std::bit_cast<std::uint32_t>(magnitude) | std::uint32_t{plain.negative} << 31);
    }
    return parsed_decimal_of(token, readable, bad);
}

// Answers one line from its tokens, `found` of the `count` it needs, if the fast path takes it:
// with the computation Compute, which takes numbers of the types Values. False where it does not,
// having printed nothing. Inlined into the loop over lines, where a call per line shows.
template <typename Compute, typename... Values>
[[gnu::always_inline]] inline bool answer_line(const Token* tokens, std::size_t found, const unsigned char* readable)
{
    constexpr std::size_t count = sizeof...(Values);
    if (found == 0)
        return true; // a blank line
    if (found < count)
        return false; // input ended after some of the numbers: the usual way says so
    bool bad = false;
    // A braced list is evaluated from left to right, as the usual way reads.
    const std::tuple<Values...> values = [&]<std::size_t... i>(std::index_sequence<i...>)
    {
        return std::tuple<Values...>{[&](const Token& token) {
            if constexpr (std::is_same_v<Values, int>)
                return integer_of(token, bad);
            else
                return decimal_of(token, readable, bad);
        }(tokens[i])...};
    }
    (std::index_sequence_for<Values...>{});
    if (bad || !standard_output.make_room())
        return false;
    if constexpr (std::is_void_v<decltype(std::apply(Compute{}, values))>) {
        std::apply(Compute{}, values);
    } else {
        const std::uint64_t mark = standard_output.mark();
        if (std::apply(Compute{}, values) != Outcome::answered) {
            // Out of range: the usual way says so, with the line's number.
            standard_output.take_back(mark);
            return false;
        }
    }
    return true;
}

// Answers lines from `begin` on, while each is wholly before `filled` and the fast path takes it,
// with the computation Compute, which takes numbers of the types Values. Returns where it stopped,
// the start of the first line it did not take; `lines` counts those it did, blank lines among them.
template <typename Compute, typename... Values>
const unsigned char* answer_whole_lines(const unsigned char* begin, const unsigned char* filled, std::uint64_t& lines)
{
    constexpr std::size_t count = sizeof...(Values);
    const unsigned char* const readable = filled + readable_after;
    const unsigned char* line = begin;
    Token tokens[count];
    for (;;) {
        // The 64 bytes from the start of a line, scanned at once: mostly they hold several whole
        // lines, and each is answered from the same two words of bits, a newline at a time.
        const unsigned char* const window = line;
        const Window bits = window_at(window);
        std::uint64_t newlines = bits.newlines;
        if (filled - window < 64) // only the newlines before the end of the input count
            newlines &= (std::uint64_t{1} << (filled - window)) - 1;
        if (newlines == 0) {
            // A line of 64 bytes or more, or one the buffer cuts: the longer way, up to
            // longest_fast_line.
            const LongLine long_one = long_line(line, bits, filled, tokens, count);
            if (long_one.newline == nullptr || !answer_line<Compute, Values...>(tokens, long_one.tokens, readable))
                return line;
            ++lines;
            line = long_one.newline + 1;
            continue;
        }
        const std::uint64_t edges = token_edges(bits.spaces);
        do {
            const auto newline = static_cast<unsigned>(std::countr_zero(newlines));
            newlines &= newlines - 1;
            const auto from = static_cast<unsigned>(line - window);
            const std::size_t found = tokens_between(edges, from, newline, window, tokens, count);
            if (!answer_line<Compute, Values...>(tokens, found, readable))
                return line;
            ++lines;
            line = window + newline + 1;
        } while (newlines != 0);
    }
}

} // namespace cli::detail
