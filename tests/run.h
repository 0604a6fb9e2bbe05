#pragma once

// Runs the built programs as a user would: given bytes on standard input, standard output and
// standard error captured, the exit status returned.

#include "generated/programs.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

struct Result {
    std::string out;
    std::string err;
    int status; // the exit status; 128 + N when killed by signal N
};

enum class Output { captured, closed, full, discarded };

// How long a program run by a test may take, unless the test says otherwise.
inline constexpr std::chrono::seconds usual_limit(60);

struct Options {
    std::vector<std::string> args = {};
    bool stdin_closed = false;
    int stdin_fd = -1; // a descriptor of the caller's to read instead of the input, left open
    Output stdout_to = Output::captured;
    int stdout_fd = -1; // a descriptor of the caller's to write to instead, left open
    int stderr_fd = -1; // the same for standard error
    // Limits the program's address space to this many bytes (RLIMIT_AS), if not 0.
    std::size_t address_space = 0;
    // How long the program may take: past it, it is killed and the test fails.
    std::chrono::seconds limit = usual_limit;
};

// The limit for a check that runs a candidate ten thousand times, or an interpreter hundreds of
// times (a tenth of a second or more to start on a loaded machine): where the tests run side by
// side, such a check may take minutes, and only past that has it hung.
inline constexpr std::chrono::seconds many_runs_limit(300);

// A program of the list, as a test parameter, is shown by its name, and names its test.
inline void PrintTo(const ListedProgram& program, std::ostream* out)
{
    *out << program.name;
}
inline std::string program_name(const testing::TestParamInfo<ListedProgram>& info)
{
    return std::string(info.param.name);
}

// `text` written `times` times in a row.
std::string repeated(std::string_view text, std::size_t times);

// The lines of a program's output, without their newlines.
std::vector<std::string> lines_of(const std::string& text);

// A new pseudo-terminal: the terminal end for a program to have as its terminal, and the
// master end that reads what is written on it. Both closed at the end.
class PseudoTerminal {
public:
    PseudoTerminal();
    ~PseudoTerminal();
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    bool opened() const { return master_ >= 0 && terminal_ >= 0; }
    int terminal() const { return terminal_; }
    // Closes the terminal end, as a program's run that had it is over.
    void close_terminal();
    // What was written on the terminal, until nothing more comes for a fifth of a second.
    std::string written() const;

private:
    int master_ = -1;
    int terminal_ = -1;
};

// Whether a command is found on PATH.
bool on_path(const std::string& command);

// A folder of a test's own under /tmp, removed with everything in it when the test ends,
// however it ends (a failed assertion, a skip).
class TemporaryFolder {
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    // Its path; empty where it could not be made.
    const std::string& path() const { return path_; }
    // The path of a file in it.
    std::string operator/(std::string_view name) const;
    // Writes a script into it that may be run, and returns its path.
    std::string script(std::string_view name, std::string_view text,
        std::filesystem::perms perms = std::filesystem::perms::owner_all) const;

private:
    std::string path_;
};

// All that a file holds; empty where it cannot be read.
std::string contents_of(const std::string& path);

// Whether a shell command can be run as a user no other process has, so that what it does to
// "every process of its user" reaches nothing else: as root, through setpriv, where that user may
// run each of `paths` (or search it, a folder).
bool can_run_as_user_of_its_own(const std::vector<std::string>& paths);
// Runs a shell command as that user.
Result run_as_user_of_its_own(const std::string& command, Options options = {});

// A --check report with its filled lines joined again, for finding a sentence that may be filled.
std::string unfilled(std::string text);

// The path of a built program, by name; a name with a slash in it is a path already.
std::string program_path(std::string_view program);

// Fails the current test (and returns status -1) if the program runs for more than 60 seconds.
Result run(std::string_view program, std::string_view input, const Options& options = {});

// A table row: an input and what the program must print for it. For an answer that is the whole
// of standard output; for an error it is the message, without the "program: " prefix.
struct Case {
    std::string input;
    std::string expected;
};

// The program printed `out`, wrote nothing on standard error and exited 0.
void expect_answer(const Result& result, const std::string& out);

// The program printed nothing, wrote "program: message" on standard error and exited 1.
void expect_error(const Result& result, std::string_view program, const std::string& message);

// Each input must print its answer, write nothing on standard error and exit 0; and so again
// when followed by 64 blanks.
void expect_answers(std::string_view program, const std::vector<Case>& cases);

// Each input must print nothing, write "program: message" on standard error and exit 1; and so
// again when followed by 64 blanks.
void expect_errors(std::string_view program, const std::vector<Case>& cases);

// Runs the program with standard input a pipe, into which `feed` writes while the program runs
// (a write fails with EPIPE once the program has stopped reading and ended). Unless
// `keep_open`, the pipe is closed when `feed` returns; otherwise it stays open until the program
// has ended, as a terminal would. Also returns the peak resident memory of the program.
struct Streamed {
    Result result;
    long peak_kib;
};
Streamed run_streamed(std::string_view program, const std::function<void(int fd)>& feed, bool keep_open = false,
    const std::vector<std::string>& args = {}, Output stdout_to = Output::captured, std::size_t address_space = 0);

// Writes all of `bytes` to fd, or stops at the first failed write; returns whether all went.
bool write_all(int fd, std::string_view bytes);

// How many processes are running `path`, by the first word of their command line.
int processes_running(const std::string& path);

// A program driven through pipes, as a coprocess: the caller writes to its standard input and
// reads its standard output while it runs.
class Coprocess {
public:
    Coprocess(std::string_view program, const std::vector<std::string>& args);
    ~Coprocess();
    Coprocess(const Coprocess&) = delete;
    Coprocess& operator=(const Coprocess&) = delete;

    bool send(std::string_view bytes) const { return write_all(to_, bytes); }
    // What the program writes until `size` bytes have come, or the time is up.
    std::string receive(std::size_t size, std::chrono::milliseconds patience = std::chrono::seconds(10));
    // Closes its input and waits for it to end.
    Result finish();
    // Sends it a signal, as a terminal's Ctrl-C does (SIGINT).
    void signal(int number) const;

private:
    int pid_ = -1;
    int to_ = -1;
    int from_ = -1;
    int err_ = -1;
};
