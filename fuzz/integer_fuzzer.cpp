// The int parser on arbitrary bytes, fed in pieces, against a slow reading of the grammar: an
// optional sign and decimal digits, nothing else, from -2147483648 to 2147483647.

#include "fuzz/token.h"
#include "tests/inputs/grammar.h"

#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    cli::IntegerParser parser;
    const harness::Taken fed = harness::feed(parser, data, size);
    harness::check_taken(parser, fed);
    const std::string_view taken = fed.token.substr(0, fed.count);
    const cli::ParsedInteger result = parser.result();
    const cli::ParsedInteger expected = grammar::integer(taken);
    if (result.problem != expected.problem ||
        (expected.problem == cli::Problem::none && result.value != expected.value))
        harness::fail("the verdict differs from the grammar's", fed.token);
    if (result.problem != cli::Problem::none)
        harness::check_excerpt(parser, fed);
    if (parser.settled() && grammar::may_become_integer(taken))
        harness::fail("the parser gave up on a token that may still be an int", fed.token);
    // The whole-token function agrees with the streaming parser on the token alone.
    const cli::ParsedInteger whole = cli::parse_integer(fed.token);
    if (!parser.settled() && (whole.problem != result.problem || whole.value != result.value))
        harness::fail("parse_integer differs from the streaming parser", fed.token);
    return 0;
}
