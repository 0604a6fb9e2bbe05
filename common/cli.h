#pragma once

// What every program shares: its command line, the strict reading of its numbers from standard
// input, its error messages and its exit status. A program's main reads as a straight line:
//
//     cli::start(argc, argv, program);
//     const int a = cli::read_integer();
//     ...
//     std::printf(...);
//     return cli::finish();
//
// Every failure ends the program on the spot with "name: message" on standard error and exit
// status 1, before anything has been written to standard output.

namespace cli {

struct Program {
    const char* name;  // the prefix of every message
    const char* usage; // the whole --help text
    int numbers;       // how many numbers the program reads, for "number 2 of 4"
};

// With no arguments, returns. -h or --help prints the usage on standard output and exits 0; any
// other argument prints the usage on standard error and exits 2.
void start(int argc, char* argv[], const Program& program);

// Read the next number from standard input. Numbers are separated by white space. The input is
// read no further than the white space that ends the number, so an answer never waits for more.
int read_integer();  // an optional sign and decimal digits, within -2147483648..2147483647
float read_single(); // decimal floating-point text, rounded once to the nearest float; finite

[[noreturn]] void fail(const char* message);
[[noreturn]] void out_of_range();

// Closes standard output and returns the exit status 0, or exits 1 if any write to it failed.
int finish();

} // namespace cli
