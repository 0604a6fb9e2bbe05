#include "parse.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <system_error>

namespace cli {

std::string_view describe(Problem problem)
{
    switch (problem) {
    case Problem::none:
        break;
    case Problem::not_an_integer:
        return "expected an integer";
    case Problem::integer_too_large:
        return "integer too large";
    case Problem::integer_too_small:
        return "integer too small";
    case Problem::not_a_number:
        return "expected a number";
    case Problem::not_finite:
        return "not a finite number";
    case Problem::too_large_for_float:
        return "number too large for single precision";
    }
    return "no problem";
}

void TokenText::add(const unsigned char* begin, const unsigned char* end)
{
    const auto count = static_cast<std::uint64_t>(end - begin);
    if (length < kept) {
        const auto room = static_cast<std::size_t>(kept - length);
        std::memcpy(bytes + length, begin, std::min(room, static_cast<std::size_t>(count)));
    }
    length += count;
}

std::string_view TokenText::shown() const
{
    return {reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(std::min<std::uint64_t>(length, kept))};
}

namespace {

// The digit a byte stands for, or a number above 9 for any other byte.
constexpr unsigned digit_of(unsigned char c)
{
    return static_cast<unsigned>(c) - '0';
}

constexpr bool is_sign(unsigned char c)
{
    return c == '+' || c == '-';
}

// How many decimal digits a number has; 0 has none.
int decimal_digits(std::uint64_t value)
{
    // From the number of bits, then one comparison: 1233 / 4096 is just above log10(2).
    const int estimate = (static_cast<int>(std::bit_width(value)) * 1233) >> 12;
    return estimate + (value >= detail::powers_of_ten[estimate]);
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
    // (In locals: a store through `p` could change any member, so they would be reloaded.)
    const unsigned char* const first_digit = p;
    std::uint64_t magnitude = magnitude_;
    bool certain = certain_;
    // Eight bytes at once, where there are eight and eight more digits cannot pass the limit
    // (a long run of leading zeros, mostly), so that the byte that decides is the same however
    // the token comes in pieces.
    while (!certain && end - p >= 8 && magnitude <= (limit - 99999999) / 100000000) {
        const detail::DigitRun digits = detail::leading_digits(p);
        magnitude = magnitude * detail::powers_of_ten[digits.count] + digits.value;
        p += digits.count;
        if (digits.count < 8)
            break;
    }
    for (unsigned digit = 0; !certain && p != end && (digit = digit_of(*p)) < 10; ++p) {
        magnitude = magnitude * 10 + digit;
        certain = magnitude > limit;
    }
    magnitude_ = magnitude;
    certain_ = certain;
    digits_ = digits_ || p != first_digit;
    // Anything else, a byte at a time: white space ends the token, any byte but a digit makes
    // it no int, and once it cannot be one it is taken only as far as a message shows it.
    for (; p != end && !is_space(*p); ++p) {
        if (certain_ && text_.length + static_cast<std::uint64_t>(p - begin) > TokenText::kept)
            break;
        if (digit_of(*p) < 10) {
            digits_ = true;
        } else {
            other_ = true;
            certain_ = true;
        }
    }
    // A message may need the first bytes: when the token goes on past this piece, whose bytes
    // will be gone, or when it is no int. A good token ended here needs only its length.
    if (p == end || certain_ || other_ || !digits_)
        text_.add(begin, p, end);
    else
        text_.length += static_cast<std::uint64_t>(p - begin);
    return p;
}

// Part of take, apart only to be read apart: the call, on every factor, cost more than its parts.
[[gnu::always_inline]] inline const unsigned char* DecimalParser::take_plain(
    const unsigned char* begin, const unsigned char* end)
{
    // Read as words, whatever bytes follow: the caller has made sure there are 48 to read.
    const unsigned char* p = begin;
    const bool negative = *p == '-';
    p += is_sign(*p);
    const detail::DigitRun whole = detail::leading_digits_16(p);
    p += whole.count;
    const bool point = *p == '.';
    const detail::DigitRun fraction = point ? detail::leading_digits_16(p + 1) : detail::DigitRun{0, 0};
    p += point + fraction.count;
    const unsigned digits = whole.count + fraction.count;
    if (digits == 0 || digits > leading_kept || whole.count == 16 || fraction.count == 16)
        return nullptr;
    bool exponent_negative = false;
    std::uint64_t exponent = 0;
    const bool has_exponent = *p == 'e' || *p == 'E';
    if (has_exponent) {
        exponent_negative = p[1] == '-';
        p += 1 + is_sign(p[1]);
        const detail::DigitRun digits_of_exponent = detail::leading_digits(p);
        if (digits_of_exponent.count == 0 || digits_of_exponent.count > 3)
            return nullptr;
        exponent = digits_of_exponent.value;
        p += digits_of_exponent.count;
    }
    if (!is_space(*p))
        return nullptr;

    // The state a byte at a time would leave. All the digits fit `leading`, and without the
    // zeros that lead them they are as many as its value has.
    leading_ = whole.value * detail::powers_of_ten[fraction.count] + fraction.value;
    count_ = decimal_digits(leading_);
    scale_ = -static_cast<std::int64_t>(fraction.count);
    exponent_ = static_cast<std::int64_t>(exponent);
    exponent_negative_ = exponent_negative;
    negative_ = negative;
    any_digit_ = true;
    part_ = has_exponent ? Part::exponent : point ? Part::fraction : Part::whole;
    text_.add(begin, p, end);
    return p;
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

    // All the state in locals, written back at the end: a store through `p` or into digits_
    // could change any member, so members would be reloaded after each.
    Part part = part_;
    bool negative = negative_;
    bool any_digit = any_digit_;
    bool sticky = sticky_;
    bool exponent_negative = exponent_negative_;
    bool malformed = malformed_;
    bool certain = certain_;
    int count = count_;
    std::uint64_t leading = leading_;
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
    while (p != end && !certain) {
        if (part == Part::whole || part == Part::fraction) {
            const bool after_point = part == Part::fraction;
            const unsigned char* const first = p;
            if (count == 0) { // a leading zero only moves the point
                for (; p != end && *p == '0'; ++p)
                    scale -= after_point;
            }
            // Eight digits at a time, where there are eight bytes and they still fit `leading`.
            while (end - p >= 8 && count <= leading_kept - 8) {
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
                } else if (count < leading_kept) {
                    leading = leading * 10 + digit;
                    ++count;
                    scale -= after_point;
                } else if (count < kept) {
                    digits_[count++ - leading_kept] = static_cast<char>('0' + digit);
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
                    certain = true;
                    break;
                }
            }
            if (p == end || certain)
                break;
        }
        if (is_space(*p))
            break;
        malformed = true;
        certain = true;
        ++p;
    }
    // Once it cannot be a number, the token is taken only as far as a message shows it. Past an
    // exponent too large for a float, only more of its digits keep it a number at all.
    while (p != end && !is_space(*p) &&
        !(certain && text_.length + static_cast<std::uint64_t>(p - begin) > TokenText::kept)) {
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
    certain_ = certain;
    count_ = count;
    leading_ = leading;
    scale_ = scale;
    exponent_ = exponent;
    return p;
}

namespace {

constexpr std::uint64_t two_to_the_53 = std::uint64_t{1} << 53;

} // namespace

bool DecimalParser::names_infinity_or_nan() const
{
    if (text_.length > TokenText::kept)
        return false;
    std::string_view word = text_.shown();
    if (!word.empty() && is_sign(static_cast<unsigned char>(word.front())))
        word.remove_prefix(1);
    for (const std::string_view name : {"inf", "infinity", "nan"}) {
        if (word.size() == name.size() &&
            std::equal(word.begin(), word.end(), name.begin(), [](char a, char b) { return (a | 0x20) == b; }))
            return true;
    }
    return false;
}

inline float DecimalParser::rounded_through_double(std::uint64_t digits, std::int64_t power)
{
    // The digits are below 2^53 and every power of ten up to 10^22 is a double, so one
    // multiplication or division, rounded once, gives the double nearest digits * 10^power.
    // Rounding that to a float gives the float nearest digits * 10^power too, unless the double
    // lies exactly halfway between two floats: each such halfway point is a double itself, so
    // none lies strictly between the exact value and the double nearest to it, and when the
    // exact value is one, the double is it. Only a double halfway between two floats is then in
    // doubt, and the answer is -1 for it. Nothing here leaves the normal floats: a value that is
    // not zero lies between 10^-22 and 2^53 * 10^22, below 10^38.
    static constexpr double powers[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14,
        1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    // Both are computed and one is taken, rather than a branch that tables of factors with and
    // without decimals would get wrong half the time.
    const auto exact =
        static_cast<double>(static_cast<std::int64_t>(digits)); // below 2^53: exact, and signed is faster
    const double quotient = exact / powers[power < 0 ? -power : 0];
    const double product = exact * powers[power > 0 ? power : 0];
    const double value = power < 0 ? quotient : product;
    if (value == 0.0)
        return 0.0f;
    // A float keeps 24 of a double's 53 significant bits; halfway between two floats, the 25th
    // is 1 and all after it 0.
    constexpr std::uint64_t below_float = (std::uint64_t{1} << 29) - 1;
    if ((std::bit_cast<std::uint64_t>(value) & below_float) == std::uint64_t{1} << 28)
        return -1.0f;
    return static_cast<float>(value);
}

ParsedDecimal DecimalParser::result() const
{
    if (!complete())
        return {0.0f, names_infinity_or_nan() ? Problem::not_finite : Problem::not_a_number};
    if (certain_)
        return {0.0f, Problem::too_large_for_float};

    const std::int64_t power = scale_ + (exponent_negative_ ? -exponent_ : exponent_);
    if (!sticky_ && count_ <= 16 && leading_ < two_to_the_53 && power >= -22 && power <= 22) {
        if (const float value = rounded_through_double(leading_, power); value >= 0.0f)
            return {std::copysign(value, negative_ ? -1.0f : 1.0f), Problem::none};
    }
    return rounded_by_from_chars(power);
}

ParsedDecimal DecimalParser::rounded_by_from_chars(std::int64_t power) const
{
    // The condensed number, sign, digits and a power of ten, goes to from_chars, which rounds it
    // once, straight to the nearest float, as scanf's %f does.
    char text[kept + 32];
    char* out = text;
    if (negative_)
        *out++ = '-';
    int count = count_;
    if (count == 0) {
        *out++ = '0';
        count = 1;
    } else {
        // The first digits are those of `leading`, which has no leading zero; the rest were kept
        // as they came.
        out = std::to_chars(out, out + 20, leading_).ptr;
        if (count_ > leading_kept)
            out = std::copy(digits_, digits_ + (count_ - leading_kept), out);
    }
    if (sticky_) {
        *out++ = '1';
        ++count;
        --power;
    }
    // Past 10^100000 any mantissa of at most 201 digits is infinite as a float, and below
    // 10^-100000 zero: the clamp changes no result and keeps the text short.
    power = std::clamp<std::int64_t>(power, -100000, 100000);
    *out++ = 'e';
    out = std::to_chars(out, text + sizeof text, power).ptr;

    float value = 0.0f;
    const std::from_chars_result parsed = std::from_chars(text, out, value);
    if (parsed.ec == std::errc::result_out_of_range) {
        // from_chars leaves the value alone when it is out of range either way. The value lies
        // in [10^(count - 1 + power), 10^(count + power)): below 1 it went to zero, otherwise it
        // is too large.
        if (count + power > 0)
            return {0.0f, Problem::too_large_for_float};
        return {negative_ ? -0.0f : 0.0f, Problem::none};
    }
    if (!std::isfinite(value))
        return {0.0f, Problem::too_large_for_float};
    return {value, Problem::none};
}

ParsedInteger parse_integer(std::string_view token)
{
    IntegerParser parser;
    const auto* const begin = reinterpret_cast<const unsigned char*>(token.data());
    const auto* const end = begin + token.size();
    if (parser.take(begin, end) != end && !parser.settled())
        return {0, Problem::not_an_integer}; // white space inside
    return parser.result();
}

ParsedDecimal parse_decimal(std::string_view token)
{
    DecimalParser parser;
    const auto* const begin = reinterpret_cast<const unsigned char*>(token.data());
    const auto* const end = begin + token.size();
    if (parser.take(begin, end) != end && !parser.settled())
        return {0.0f, Problem::not_a_number}; // white space inside
    return parser.result();
}

} // namespace cli
