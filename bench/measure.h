#pragma once

// What the benchmarks share: running a program on a file and timing it, and reading their own
// arguments strictly.

#include <string>
#include <vector>

namespace bench {

struct Timing {
    double wall_seconds;
    double cpu_seconds; // user and system time of the program
};

// Runs the program with standard input, output and error the given descriptors (rewound or not
// as the caller left them). Unless `may_fail`, the benchmark fails if the program does not exit 0.
Timing run(
    const std::string& path, const std::vector<std::string>& args, int in, int out, int err = 2, bool may_fail = false);

// Runs the program once for each descriptor in `ins`, all at once, each with that as its standard
// input and all with the same standard output; the wall time is until the last has ended, the
// processor time that of all of them.
Timing run_together(
    const std::string& path, const std::vector<std::string>& args, const std::vector<int>& ins, int out);

double median(std::vector<double> values);

// All that a file holds, read from its start.
std::string contents(int fd);

// Ends the benchmark with its usage unless it has from `least` to `most` arguments after its name.
void expect_arguments(int argc, int least, int most, const char* usage);

// A count of at least 1 from argument `index`, or `fallback` where there are fewer arguments;
// anything else ends the benchmark with a message and the usage.
int count_argument(int argc, char* argv[], int index, const char* what, int fallback, const char* usage);

// Ends the benchmark with "NAME: what: the error of errno".
[[noreturn]] void die(const std::string& what);

} // namespace bench
