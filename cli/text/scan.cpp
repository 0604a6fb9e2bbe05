// Scanning: how the parsers take the bytes of a token as they stream past, and what they keep of
// them. The value of a decimal token is rounded in round.cpp.

#include "cli/text/parse.h"

#include "cli/text/digits.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace cli {

std::string_view describe(ParseError error)
{
    // In the order of ParseError.
    static constexpr std::string_view words[] = {"no error", "expected an integer", "integer too large",
        "integer too small", "expected a number", "not a finite number", "number too large for single precision"};
    static_assert(std::size(words) == static_cast<std::size_t>(ParseError::too_large_for_float) + 1);
    return words[static_cast<std::size_t>(error)];
}

void TokenText::add(const unsigned char* begin, const unsigned char* end)
{
    const auto count = static_cast<std::uint64_t>(end - begin);
    if (length < capacity) {
        const auto room = static_cast<std::size_t>(capacity - length);
        std::memcpy(bytes + length, begin, std::min(room, static_cast<std::size_t>(count)));
    }
    length += count;
}

std::string_view TokenText::shown() const
{
    return {reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(std::min<std::uint64_t>(length, capacity))};
}

namespace {

// The digit a byte stands for, or a number above 9 for any other byte.
constexpr unsigned digit_of(unsigned char c)
{
    return static_cast<unsigned>(c) - '0';
}

} // namespace

const unsigned char* IntegerParser::take_bytes(const unsigned char* begin, const unsigned char* end)
{
    const unsigned char* p = begin;
    if (p != end && text_.length == 0 && is_sign(*p)) {
        negative_ = *p == '-';
        ++p;
    }
    // The digits of a magnitude that may still be an int: the common case, in a tight loop.
    // Past the limit the token is no int whatever follows, since more digits make it larger.
    const std::uint64_t limit = negative_ ? two_to_the_31 : two_to_the_31 - 1;
    // (In locals: the input is unsigned char, which may alias anything, so after every store to a
    // member the compiler would load the bytes again, and it would store every member each time
    // round the loop.)
    const unsigned char* const first_digit = p;
    std::uint64_t magnitude = magnitude_;
    bool cannot_be_valid = cannot_be_valid_;
    // Eight bytes at once, where there are eight and eight more digits cannot pass the limit
    // (a long run of leading zeros, mostly), so that the byte that decides is the same however
    // the token comes in pieces.
    while (!cannot_be_valid && end - p >= 8 && magnitude <= (limit - 99999999) / 100000000) {
        const detail::DigitRun digits = detail::leading_digits(p);
        magnitude = magnitude * detail::powers_of_ten[digits.count] + digits.value;
        p += digits.count;
        if (digits.count < 8)
            break;
    }
    for (unsigned digit = 0; !cannot_be_valid && p != end && (digit = digit_of(*p)) < 10; ++p) {
        magnitude = magnitude * 10 + digit;
        cannot_be_valid = magnitude > limit;
    }
    magnitude_ = magnitude;
    cannot_be_valid_ = cannot_be_valid;
    has_digit_ = has_digit_ || p != first_digit;
    // Anything else, a byte at a time: white space ends the token, any byte but a digit makes
    // it no int, and once it cannot be one it is taken only as far as a message shows it.
    for (; p != end && !is_space(*p); ++p) {
        if (cannot_be_valid_ && text_.length + static_cast<std::uint64_t>(p - begin) > TokenText::capacity)
            break;
        if (digit_of(*p) < 10) {
            has_digit_ = true;
        } else {
            has_non_digit_ = true;
            cannot_be_valid_ = true;
        }
    }
    // A message may need the first bytes: when the token goes on past this piece, whose bytes
    // will be gone, or when it is no int. A good token ended here needs only its length.
    if (p == end || cannot_be_valid_ || has_non_digit_ || !has_digit_)
        text_.add(begin, p, end);
    else
        text_.length += static_cast<std::uint64_t>(p - begin);
    return p;
}

// The common case of take, a plain decimal, in a function of its own for reading; it is inlined,
// since a call for every factor cost more than its parts.
[[gnu::always_inline]] inline const unsigned char* DecimalParser::take_plain(
    const unsigned char* begin, const unsigned char* end)
{
    // Read as words, whatever bytes follow: the caller has made sure there are 48 to read.
    const detail::PlainDecimal plain = detail::plain_decimal(begin);
    if (plain.stop == nullptr || !is_space(*plain.stop))
        return nullptr;

    // The state a byte at a time would leave. All the digits fit `leading`, and without the
    // zeros that lead them they are as many as its value has.
    leading_value_ = plain.digits;
    digit_count_ = detail::decimal_digits(leading_value_);
    scale_ = -static_cast<std::int64_t>(plain.decimals);
    exponent_ = static_cast<std::int64_t>(plain.exponent);
    exponent_negative_ = plain.exponent_negative;
    negative_ = plain.negative;
    any_digit_ = true;
    part_ = plain.has_exponent ? Part::exponent : plain.point ? Part::fraction : Part::whole;
    text_.add(begin, plain.stop, end);
    return plain.stop;
}

const unsigned char* DecimalParser::take(const unsigned char* begin, const unsigned char* end)
{
    // The common case, a decimal held whole in this piece, of at most 19 digits and an exponent
    // of at most three, is taken at once; everything else a part at a time. Such a token is at
    // most 26 bytes long, so nothing is settled before its end.
    if (part_ == Part::start && end - begin >= 48) {
        if (const unsigned char* taken = take_plain(begin, end); taken != nullptr)
            return taken;
    }

    // All the state in locals, written back at the end: a store into later_digits_, a char array,
    // may change any member as far as the compiler knows, so members would be loaded again after
    // each; and a store to a member may change the input bytes, which would be loaded again.
    Part part = part_;
    bool negative = negative_;
    bool any_digit = any_digit_;
    bool sticky = sticky_;
    bool exponent_negative = exponent_negative_;
    bool malformed = malformed_;
    bool cannot_be_valid = cannot_be_valid_;
    int count = digit_count_;
    std::uint64_t leading = leading_value_;
    std::int64_t scale = scale_;
    std::int64_t exponent = exponent_;

    const unsigned char* p = begin;
    if (part == Part::start && p != end) {
        part = Part::whole;
        if (is_sign(*p)) {
            negative = *p == '-';
            ++p;
        }
    }
    // A part at a time, while the token may still be a number.
    while (p != end && !cannot_be_valid) {
        if (part == Part::whole || part == Part::fraction) {
            const bool after_point = part == Part::fraction;
            const unsigned char* const first = p;
            if (count == 0) { // a leading zero only moves the point
                for (; p != end && *p == '0'; ++p)
                    scale -= after_point;
            }
            // Eight digits at a time, where there are eight bytes and they still fit `leading`.
            while (end - p >= 8 && count <= leading_capacity - 8) {
                const detail::DigitRun digits = detail::leading_digits(p);
                leading = leading * detail::powers_of_ten[digits.count] + digits.value;
                count += static_cast<int>(digits.count);
                scale -= after_point ? digits.count : 0;
                p += digits.count;
                if (digits.count < 8)
                    break;
            }
            for (unsigned digit = 0; p != end && (digit = digit_of(*p)) < 10; ++p) {
                if (count == 0 && digit == 0) {
                    scale -= after_point;
                } else if (count < leading_capacity) {
                    leading = leading * 10 + digit;
                    ++count;
                    scale -= after_point;
                } else if (count < digit_capacity) {
                    later_digits_[count++ - leading_capacity] = static_cast<char>('0' + digit);
                    scale -= after_point;
                } else {
                    sticky = sticky || digit != 0;
                    scale += !after_point;
                }
            }
            any_digit = any_digit || p != first;
            if (p == end)
                break;
            if (*p == '.' && part == Part::whole) {
                part = Part::fraction;
                ++p;
                continue;
            }
            if ((*p == 'e' || *p == 'E') && any_digit) {
                part = Part::exponent_mark;
                ++p;
                continue;
            }
        } else {
            if (part == Part::exponent_mark && is_sign(*p)) {
                exponent_negative = *p == '-';
                part = Part::exponent_sign;
                ++p;
            }
            // The value is at least 10^(count - 1 + scale + exponent): from 10^39 on, no float
            // holds it, and digits to come only make the exponent larger.
            const std::int64_t too_large =
                exponent_negative || count == 0 ? exponent_limit + 1 : 39 - (count - 1 + scale);
            for (unsigned digit = 0; p != end && (digit = digit_of(*p)) < 10;) {
                part = Part::exponent;
                exponent = std::min<std::int64_t>(exponent * 10 + digit, exponent_limit);
                ++p;
                if (exponent >= too_large) {
                    cannot_be_valid = true;
                    break;
                }
            }
            if (p == end || cannot_be_valid)
                break;
        }
        if (is_space(*p))
            break;
        malformed = true;
        cannot_be_valid = true;
        ++p;
    }
    // Once it cannot be a number, the token is taken only as far as a message shows it. Past an
    // exponent too large for a float, only more of its digits keep it a number at all.
    while (p != end && !is_space(*p) &&
        !(cannot_be_valid && text_.length + static_cast<std::uint64_t>(p - begin) > TokenText::capacity)) {
        malformed = malformed || digit_of(*p) >= 10;
        ++p;
    }
    text_.add(begin, p, end);

    part_ = part;
    negative_ = negative;
    any_digit_ = any_digit;
    sticky_ = sticky;
    exponent_negative_ = exponent_negative;
    malformed_ = malformed;
    cannot_be_valid_ = cannot_be_valid;
    digit_count_ = count;
    leading_value_ = leading;
    scale_ = scale;
    exponent_ = exponent;
    return p;
}

namespace {

// A whole token by a streaming parser: white space in it makes it no number, `no_number`.
template <typename Parser>
auto parse_whole(std::string_view token, ParseError no_number) -> decltype(Parser{}.result())
{
    Parser parser;
    const auto* const begin = reinterpret_cast<const unsigned char*>(token.data());
    const auto* const end = begin + token.size();
    if (parser.take(begin, end) != end && !parser.settled())
        return {{}, no_number};
    return parser.result();
}

} // namespace

ParsedInteger parse_integer(std::string_view token)
{
    return parse_whole<IntegerParser>(token, ParseError::not_an_integer);
}

ParsedDecimal parse_decimal(std::string_view token)
{
    return parse_whole<DecimalParser>(token, ParseError::not_a_number);
}

} // namespace cli
