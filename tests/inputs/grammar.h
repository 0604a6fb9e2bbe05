/*
 * Judges a whole token by plain scanning, then leaves the arithmetic to the standard library. The
 * int and decimal readings each return a value with an error, and the value is 0 whenever the
 * error is not none. Syntax is settled before range, so a malformed token is never reported as out
 * of range.
 */
#pragma once

// Slow, obvious readings of the grammars the parsers implement, for the tests and the fuzzers to
// check them against: an int is an optional sign and decimal digits from -2147483648 to
// 2147483647; a decimal number is [+-]? (digits (. digits?)? | . digits) ([eE] [+-]? digits)?,
// worth what strtof makes of it.

#include "cli/text/parse.h"

#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>

namespace grammar {

constexpr bool is_digit(char c)
{
    return c >= '0' && c <= '9';
}

inline cli::ParsedInteger integer(std::string_view token)
{
    bool negative = false;
    if (!token.empty() && (token[0] == '+' || token[0] == '-')) {
        negative = token[0] == '-';
        token.remove_prefix(1);
    }
    if (token.empty())
        return {0, cli::ParseError::not_an_integer};
    for (const char c : token)
        if (!is_digit(c))
            return {0, cli::ParseError::not_an_integer};
    // Leading zeros must go before the length is measured: 00000000007 has eleven digits but is
    // worth 7. The last digit stays, so 000 becomes 0.
    while (token.size() > 1 && token[0] == '0')
        token.remove_prefix(1);
    const cli::ParseError beyond = negative ? cli::ParseError::integer_too_small : cli::ParseError::integer_too_large;
    // More than ten digits without leading zeros is beyond any int, and stopping here keeps
    // std::stoll from throwing on overflow.
    if (token.size() > 10)
        return {0, beyond};
    long long value = std::stoll(std::string(token));
    value = negative ? -value : value;
    if (value < -2147483648LL || value > 2147483647LL)
        return {0, beyond};
    return {static_cast<int>(value), cli::ParseError::none};
}

// Whether bytes could still follow that make the prefix an int.
inline bool may_become_integer(std::string_view prefix)
{
    const bool negative = !prefix.empty() && prefix[0] == '-';
    if (!prefix.empty() && (prefix[0] == '+' || prefix[0] == '-'))
        prefix.remove_prefix(1);
    for (const char c : prefix)
        if (!is_digit(c))
            return false;
    // An empty rest counts as 0, so an empty prefix or a lone sign may still become an int. The
    // sign is put back because the ends differ: -2147483648 passes, 2147483648 does not.
    return integer(std::string(negative ? "-" : "") + (prefix.empty() ? "0" : std::string(prefix))).error ==
        cli::ParseError::none;
}

inline bool is_decimal(std::string_view token)
{
    std::size_t i = 0;
    const auto digits = [&] {
        const std::size_t from = i;
        while (i < token.size() && is_digit(token[i]))
            ++i;
        return i - from;
    };
    if (i < token.size() && (token[i] == '+' || token[i] == '-'))
        ++i;
    // Digits on both sides of the point are counted together, so "5." and ".5" pass but "." fails.
    std::size_t mantissa = digits();
    if (i < token.size() && token[i] == '.') {
        ++i;
        mantissa += digits();
    }
    if (mantissa == 0)
        return false;
    if (i < token.size() && (token[i] == 'e' || token[i] == 'E')) {
        ++i;
        if (i < token.size() && (token[i] == '+' || token[i] == '-'))
            ++i;
        if (digits() == 0)
            return false;
    }
    return i == token.size();
}

inline bool names_infinity_or_nan(std::string_view token)
{
    if (!token.empty() && (token[0] == '+' || token[0] == '-'))
        token.remove_prefix(1);
    std::string lower(token);
    // Setting bit 0x20 turns ASCII capitals into small letters.
    for (char& c : lower)
        c = static_cast<char>(c | 0x20);
    return lower == "inf" || lower == "infinity" || lower == "nan";
}

inline cli::ParsedDecimal decimal(std::string_view token)
{
    // Checked first because strtof alone would also take hexadecimal, leading white space, or just
    // the start of a token.
    if (!is_decimal(token))
        return {0.0f, names_infinity_or_nan(token) ? cli::ParseError::not_finite : cli::ParseError::not_a_number};
    const float value = std::strtof(std::string(token).c_str(), nullptr);
    // Overflow gives infinity, as for 1e39; a number too small for a float is no error.
    if (!std::isfinite(value))
        return {0.0f, cli::ParseError::too_large_for_float};
    return {value, cli::ParseError::none};
}

} // namespace grammar
