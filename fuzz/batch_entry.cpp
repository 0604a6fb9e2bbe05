// The entry of a program's batch fuzzer: the program's own objects, its description and its
// computation, linked with this in place of the usual entry. Instead of running once, the
// program hands its computation to libFuzzer, which calls it on input after input in memory.
//
// Each input is answered in batch mode, read in pieces of a size chosen by the input's length
// so that tokens cross the pieces in every way, and each of its lines is answered alone in a
// single run. The batch run's bytes are followed by more that may be read, as in the input's own
// buffer, so that the fast path takes every line wholly in a piece that it can: what it prints
// must be what the usual way prints in the single runs. The batch run must print what the single runs print, in order,
// and their messages with the line number in front; anything else aborts, and libFuzzer reports it.

#include "common/entry.h"
#include "common/fast_path.h"
#include "common/solve.h"
#include "tests/inputs/batch_message.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerRunDriver(
    int* argc, char*** argv, int (*one_input)(const std::uint8_t* data, std::size_t size));

namespace cli::detail {

namespace {

const Solver* fuzzed = nullptr;

struct Run {
    std::string out;
    std::string err;
    int status = 0;
};

// The bytes, followed in memory by readable_after more, digits and newlines, which must never be
// taken for part of the input. In a buffer that keeps its room from one input to the next, so
// that a copy is two of memcpy's.
std::string_view padded_copy(std::string_view bytes)
{
    static constexpr auto after = [] {
        std::array<char, readable_after> pattern{};
        for (std::size_t i = 0; i < pattern.size(); ++i)
            pattern[i] = i % 2 == 0 ? '7' : '\n';
        return pattern;
    }();
    static std::vector<char> padded;
    if (padded.size() < bytes.size() + after.size())
        padded.resize(bytes.size() + after.size());
    std::memcpy(padded.data(), bytes.data(), bytes.size());
    std::memcpy(padded.data() + bytes.size(), after.data(), after.size());
    return {padded.data(), bytes.size()};
}

// A run of the program on bytes in memory, into `run`, whose strings keep their room from one
// run to the next.
void run_in_memory(Run& run, std::string_view bytes, bool batch, std::size_t piece)
{
    run.out.clear();
    run.err.clear();
    standard_output.send_to(&run.out);
    static Messages messages(fuzzed->program.name);
    messages.send_to(&run.err);
    if (batch)
        bytes = padded_copy(bytes);
    Input input(standard_output, bytes, piece, batch);
    Console console{input, standard_output, messages};
    run.status = solve(*fuzzed, console, batch);
}

[[noreturn]] void report_difference(const char* what, std::string_view expected, std::string_view actual)
{
    std::fprintf(stderr, "%s differs\n  one line at a time: \"%.*s\"\n  batch mode:         \"%.*s\"\n", what,
        static_cast<int>(expected.size()), expected.data(), static_cast<int>(actual.size()), actual.data());
    std::abort();
}

int one_input(const std::uint8_t* data, std::size_t size)
{
    static Run batch;
    static Run alone;
    static Run expected;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    run_in_memory(batch, bytes, true, 1 + size % 61);

    const std::string_view name = fuzzed->program.name;
    expected.out.clear();
    expected.err.clear();
    expected.status = 0;
    std::uint64_t line = 0;
    for (std::string_view rest = bytes; !rest.empty();) {
        const std::size_t end = rest.find('\n');
        const std::string_view text = rest.substr(0, end);
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
        ++line;
        if (text.find_first_not_of(" \t\r\v\f") == std::string_view::npos)
            continue;
        run_in_memory(alone, text, false, Input::capacity);
        if (alone.status == 0) {
            expected.out += alone.out;
            continue;
        }
        // One message, "name: ...", and nothing printed: that line's message in batch mode is
        // the same with "line N: " after the name.
        if (alone.status != 1 || !alone.out.empty() || alone.err.size() < name.size() + 2 ||
            alone.err.compare(0, name.size(), name) != 0 || alone.err.compare(name.size(), 2, ": ") != 0 ||
            alone.err.find('\n') != alone.err.size() - 1)
            report_difference("a single run's failure", "nothing printed, one message, exit 1", alone.err);
        batch_message::append_of_line(expected.err, name, line, std::string_view(alone.err).substr(name.size() + 2));
        expected.status = 1;
    }
    if (batch.out != expected.out)
        report_difference("standard output", expected.out, batch.out);
    if (batch.err != expected.err)
        report_difference("standard error", expected.err, batch.err);
    if (batch.status != expected.status)
        report_difference("the exit status", std::to_string(expected.status), std::to_string(batch.status));
    return 0;
}

} // namespace

int entry(int argc, char* argv[], const Solver& solver)
{
    fuzzed = &solver;
    // Inputs of at most 128 bytes unless told otherwise: a few lines each, with room for tokens
    // longer than a message shows, and each input runs the program once per line.
    std::vector<char*> arguments(argv, argv + argc);
    char short_inputs[] = "-max_len=128";
    arguments.insert(arguments.begin() + 1, short_inputs);
    arguments.push_back(nullptr);
    int count = argc + 1;
    char** given = arguments.data();
    return LLVMFuzzerRunDriver(&count, &given, one_input);
}

} // namespace cli::detail
