#pragma once

// What --check and --grade found, for other programs to read: one JSON document (its schema in
// docs/report-json.md), or JUnit XML, which CI systems and autograders read.

#include "cli/check/report.h"
#include "cli/io/output.h"

#include <span>

namespace cli::detail {

// The version of the JSON document's schema: a reader that knows it reads every document of it.
inline constexpr int json_version = 1;

// `mode` is "check" or "grade".
void write_json(std::span<const Findings> solutions, std::string_view mode, Output& out);
void write_junit(std::span<const Findings> solutions, std::string_view mode, Output& out);

} // namespace cli::detail
