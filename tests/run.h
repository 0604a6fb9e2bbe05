#pragma once

// Runs the built programs as a user would: given bytes on standard input, standard output and
// standard error captured, the exit status returned.

#include <string>
#include <string_view>
#include <vector>

struct Result {
    std::string out;
    std::string err;
    int status; // the exit status; 128 + N when killed by signal N
};

enum class Output { captured, closed, full };

struct Options {
    std::vector<std::string> args = {};
    bool stdin_closed = false;
    Output stdout_to = Output::captured;
};

// The path of a built program, by name.
std::string program_path(std::string_view program);

// Fails the current test (and returns status -1) if the program runs for more than 60 seconds.
Result run(std::string_view program, std::string_view input, const Options& options = {});

// A table row: an input and what the program must print for it. For an answer that is the whole
// of standard output; for an error it is the message, without the "program: " prefix.
struct Case {
    std::string input;
    std::string expected;
};

// Each input must print its answer, write nothing on standard error and exit 0.
void expect_answers(std::string_view program, const std::vector<Case>& cases);

// Each input must print nothing, write "program: message" on standard error and exit 1.
void expect_errors(std::string_view program, const std::vector<Case>& cases);
