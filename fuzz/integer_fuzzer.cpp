// The int parser on arbitrary bytes, fed in pieces, against a slow reading of the grammar: an
// optional sign and decimal digits, nothing else, from -2147483648 to 2147483647.

#include "token.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace {

constexpr bool is_digit(char c)
{
    return c >= '0' && c <= '9';
}

cli::ParsedInteger reference(std::string_view token)
{
    bool negative = false;
    if (!token.empty() && (token[0] == '+' || token[0] == '-')) {
        negative = token[0] == '-';
        token.remove_prefix(1);
    }
    if (token.empty())
        return {0, cli::Problem::not_an_integer};
    for (const char c : token)
        if (!is_digit(c))
            return {0, cli::Problem::not_an_integer};
    while (token.size() > 1 && token[0] == '0')
        token.remove_prefix(1);
    const cli::Problem beyond = negative ? cli::Problem::integer_too_small : cli::Problem::integer_too_large;
    if (token.size() > 10)
        return {0, beyond};
    long long value = std::stoll(std::string(token));
    value = negative ? -value : value;
    if (value < -2147483648LL || value > 2147483647LL)
        return {0, beyond};
    return {static_cast<int>(value), cli::Problem::none};
}

// Whether bytes could still follow that make the prefix an int.
bool may_become_valid(std::string_view prefix)
{
    const bool negative = !prefix.empty() && prefix[0] == '-';
    if (!prefix.empty() && (prefix[0] == '+' || prefix[0] == '-'))
        prefix.remove_prefix(1);
    for (const char c : prefix)
        if (!is_digit(c))
            return false;
    const cli::ParsedInteger so_far =
        reference(std::string(negative ? "-" : "") + (prefix.empty() ? "0" : std::string(prefix)));
    return so_far.problem == cli::Problem::none;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    cli::IntegerParser parser;
    const harness::Fed fed = harness::feed(parser, data, size);
    harness::check_taken(parser, fed);
    const std::string_view taken = fed.token.substr(0, fed.taken);
    const cli::ParsedInteger result = parser.result();
    const cli::ParsedInteger expected = reference(taken);
    if (result.problem != expected.problem ||
        (expected.problem == cli::Problem::none && result.value != expected.value))
        harness::fail("the verdict differs from the grammar's", fed.token);
    if (result.problem != cli::Problem::none)
        harness::check_excerpt(parser, fed);
    if (parser.settled() && may_become_valid(taken))
        harness::fail("the parser gave up on a token that may still be an int", fed.token);
    // The whole-token function agrees with the streaming parser on the token alone.
    const cli::ParsedInteger whole = cli::parse_integer(fed.token);
    if (!parser.settled() && (whole.problem != result.problem || whole.value != result.value))
        harness::fail("parse_integer differs from the streaming parser", fed.token);
    return 0;
}
