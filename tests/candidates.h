#pragma once

// The candidates of the check tests, as they are built into CANDIDATE_DIR: solutions/, mistakes/,
// hostile/ and the others of tests/check.

#include <string>
#include <string_view>

inline std::string candidate(std::string_view path)
{
    return std::string(CANDIDATE_DIR) + "/" + std::string(path);
}
