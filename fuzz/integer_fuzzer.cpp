// The int parser on arbitrary bytes, fed in pieces, against a slow reading of the grammar: an
// optional sign and decimal digits, nothing else, from -2147483648 to 2147483647. And the fast
// path of batch mode on the same token, which must read it as the grammar does wherever it takes
// it, and take every plain int of at most ten digits.

#include "cli/batch/fast_path.h"
#include "fuzz/token.h"
#include "tests/inputs/grammar.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    cli::IntegerParser parser;
    const harness::Taken fed = harness::feed(parser, data, size);
    const std::string_view taken = fed.taken();
    const cli::ParsedInteger result = parser.result();
    const cli::ParsedInteger expected = grammar::integer(taken);
    if (result.error != expected.error || (expected.error == cli::ParseError::none && result.value != expected.value))
        harness::fail("the verdict differs from the grammar's", fed.token);
    if (result.error != cli::ParseError::none)
        harness::check_excerpt(parser, fed);
    if (parser.settled() && grammar::may_become_integer(taken))
        harness::fail("the parser gave up on a token that may still be an int", fed.token);
    // The whole-token function agrees with the streaming parser on the token alone.
    const cli::ParsedInteger whole = cli::parse_integer(fed.token);
    if (!parser.settled() && (whole.error != result.error || whole.value != result.value))
        harness::fail("parse_integer differs from the streaming parser", fed.token);

    // The fast path takes tokens of at most eleven bytes; as on a line, with white space after
    // the token and bytes after that which may be read.
    if (fed.token.empty() || fed.token.size() > 16)
        return 0;
    // Digits wherever no token is, made once: each token is put in front, and taken out after.
    static std::array<unsigned char, 16 + 1 + cli::detail::readable_after> line = [] {
        std::array<unsigned char, 16 + 1 + cli::detail::readable_after> digits{};
        digits.fill('7');
        return digits;
    }();
    std::memcpy(line.data(), fed.token.data(), fed.token.size());
    line[fed.token.size()] = ' ';
    bool bad = false;
    const int fast = cli::detail::integer_of({line.data(), line.data() + fed.token.size()}, bad);
    std::memset(line.data(), '7', fed.token.size() + 1);
    // The grammar's verdict on the whole token, which the parser took unless it gave up early.
    const cli::ParsedInteger of_token = fed.count == fed.token.size() ? expected : grammar::integer(fed.token);
    if (!bad && (of_token.error != cli::ParseError::none || fast != of_token.value))
        harness::fail("the fast path reads the token otherwise than the grammar", fed.token);
    const std::size_t digits = fed.token.size() - (fed.token[0] == '-' || fed.token[0] == '+');
    if (bad && of_token.error == cli::ParseError::none && digits <= 10)
        harness::fail("the fast path leaves a plain int to the usual way", fed.token);
    return 0;
}
