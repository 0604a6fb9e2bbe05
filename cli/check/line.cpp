/*
 * Splits a problem's line at its blanks and joins tokens into one. The tokens are views, so the
 * line's text must outlive them.
 */
#include "cli/check/line.h"

#include <algorithm>

namespace cli::detail {

std::vector<std::string_view> tokens_of(std::string_view line)
{
    std::vector<std::string_view> tokens;
    // With `<=`, an empty line gives one empty token.
    for (std::size_t at = 0; at <= line.size();) {
        const std::size_t end = std::min(line.find(' ', at), line.size());
        tokens.push_back(line.substr(at, end - at));
        at = end + 1;
    }
    return tokens;
}

std::string joined(std::span<const std::string> tokens)
{
    std::string line;
    for (const std::string& token : tokens)
        line.append(line.empty() ? "" : " ").append(token);
    return line;
}

} // namespace cli::detail
