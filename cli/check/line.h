#pragma once

// A problem as --check and --generate write it: the line of its numbers as typed, valid tokens
// with one blank between each two.

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace cli::detail {

// The tokens of such a line.
std::vector<std::string_view> tokens_of(std::string_view line);

// The tokens as such a line.
std::string joined(std::span<const std::string> tokens);

} // namespace cli::detail
