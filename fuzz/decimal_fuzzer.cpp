// The decimal parser on arbitrary bytes, fed in pieces, against the C library: within the
// grammar (an optional sign, digits with an optional point, an optional exponent), strtof on the
// whole token held in memory must give the same float, bit for bit, or be infinite where the
// parser says too large; outside it, the parser must name the token no number, or not finite for
// inf, infinity and nan.

#include "token.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

constexpr bool is_digit(char c)
{
    return c >= '0' && c <= '9';
}

// [+-]? (digits (. digits?)? | . digits) ([eE] [+-]? digits)?
bool in_grammar(std::string_view token)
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

bool names_infinity_or_nan(std::string_view token)
{
    if (!token.empty() && (token[0] == '+' || token[0] == '-'))
        token.remove_prefix(1);
    std::string lower(token);
    for (char& c : lower)
        c = static_cast<char>(c | 0x20);
    return lower == "inf" || lower == "infinity" || lower == "nan";
}

cli::ParsedDecimal reference(std::string_view token)
{
    if (!in_grammar(token))
        return {0.0f, names_infinity_or_nan(token) ? cli::Problem::not_finite : cli::Problem::not_a_number};
    const float value = std::strtof(std::string(token).c_str(), nullptr);
    if (!std::isfinite(value))
        return {0.0f, cli::Problem::too_large_for_float};
    return {value, cli::Problem::none};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    cli::DecimalParser parser;
    const harness::Fed fed = harness::feed(parser, data, size);
    harness::check_taken(parser, fed);
    const std::string_view taken = fed.token.substr(0, fed.taken);
    const cli::ParsedDecimal result = parser.result();
    if (result.problem != cli::Problem::none)
        harness::check_excerpt(parser, fed);
    if (parser.settled()) {
        // Given up early: what was taken must be no number whatever follows. Short of reading
        // on, it must at least be none yet, and its verdict must stand for the whole token.
        if (reference(fed.token).problem == cli::Problem::none || result.problem == cli::Problem::none)
            harness::fail("the parser gave up on a token that is a number", fed.token);
        return 0;
    }
    const cli::ParsedDecimal expected = reference(taken);
    if (result.problem != expected.problem)
        harness::fail("the verdict differs from the grammar's and strtof's", fed.token);
    if (std::bit_cast<std::uint32_t>(result.value) != std::bit_cast<std::uint32_t>(expected.value))
        harness::fail("the float differs from strtof's", fed.token);
    const cli::ParsedDecimal whole = cli::parse_decimal(fed.token);
    if (whole.problem != result.problem ||
        std::bit_cast<std::uint32_t>(whole.value) != std::bit_cast<std::uint32_t>(result.value))
        harness::fail("parse_decimal differs from the streaming parser", fed.token);
    return 0;
}
