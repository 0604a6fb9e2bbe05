// The decimal parser on arbitrary bytes, fed in pieces, against the C library: within the
// grammar (an optional sign, digits with an optional point, an optional exponent), strtof on the
// whole token held in memory must give the same float, bit for bit, or be infinite where the
// parser says too large; outside it, the parser must name the token no number, or not finite for
// inf, infinity and nan. And the fast path of batch mode on the same token, which reads the
// commonest decimals itself and hands the rest to the parser: it must give the float the grammar
// gives wherever it takes the token, and take every token that is a number.

#include "cli/batch/fast_path.h"
#include "fuzz/token.h"
#include "tests/inputs/grammar.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    cli::DecimalParser parser;
    const harness::Taken fed = harness::feed(parser, data, size);
    const std::string_view taken = fed.taken();
    const cli::ParsedDecimal result = parser.result();
    if (result.error != cli::ParseError::none)
        harness::check_excerpt(parser, fed);
    if (parser.settled()) {
        // Given up early: what was taken must be no number whatever follows. Short of reading
        // on, it must at least be none yet, and its verdict must stand for the whole token.
        if (grammar::decimal(fed.token).error == cli::ParseError::none || result.error == cli::ParseError::none)
            harness::fail("the parser gave up on a token that is a number", fed.token);
        return 0;
    }
    const cli::ParsedDecimal expected = grammar::decimal(taken);
    if (result.error != expected.error)
        harness::fail("the verdict differs from the grammar's and strtof's", fed.token);
    if (std::bit_cast<std::uint32_t>(result.value) != std::bit_cast<std::uint32_t>(expected.value))
        harness::fail("the float differs from strtof's", fed.token);
    const cli::ParsedDecimal whole = cli::parse_decimal(fed.token);
    if (whole.error != result.error ||
        std::bit_cast<std::uint32_t>(whole.value) != std::bit_cast<std::uint32_t>(result.value))
        harness::fail("parse_decimal differs from the streaming parser", fed.token);

    // As on a line: white space after the token, and bytes after that which may be read.
    if (fed.token.empty())
        return 0;
    std::string line(fed.token);
    line.append(" ").append(cli::detail::readable_after, '7');
    const auto* const begin = reinterpret_cast<const unsigned char*>(line.data());
    bool bad = false;
    const float fast = cli::detail::decimal_of({begin, begin + fed.token.size()}, begin + line.size(), bad);
    const cli::ParsedDecimal of_token = grammar::decimal(fed.token);
    if (!bad &&
        (of_token.error != cli::ParseError::none ||
            std::bit_cast<std::uint32_t>(fast) != std::bit_cast<std::uint32_t>(of_token.value)))
        harness::fail("the fast path reads the token otherwise than the grammar", fed.token);
    if (bad && of_token.error == cli::ParseError::none)
        harness::fail("the fast path leaves a number to the usual way", fed.token);
    return 0;
}
