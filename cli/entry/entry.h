#pragma once

// The entry of an executable built from a program's code. Three files define it, and each
// executable links exactly one of them (see cmake/add_program.cmake), which decides what it does:
// cli/entry/entry.cpp runs the program, man/describe.cpp writes its manual page, its line of the
// list of programs, its bash completion and the list of its exercise's mistakes, and
// fuzz/batch_entry.cpp hands its batch mode to libFuzzer.

#include "cli/run/binding.h"

namespace cli::detail {

struct Judge; // what --check knows of the program's exercise (check/exercise.h)

// Returns the exit status, or ends the process with it.
int executable_main(int argc, char* argv[], const Binding& binding, const Judge& judge);

} // namespace cli::detail
