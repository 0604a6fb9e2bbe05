// The entry of a program's batch fuzzer: the program's own objects, its description and its
// computation, linked with this in place of the usual entry. Instead of running once, the
// program hands its computation to libFuzzer, which calls it on input after input in memory.
//
// Each input is answered in batch mode, read in pieces of a size chosen by the input's length
// so that tokens cross the pieces in every way, and each of its lines is answered alone in a
// single run. The batch run's bytes are followed by more that may be read, as in the input's own
// buffer, so that the fast path takes every line wholly in a piece that it can: what it prints
// must be what the usual way prints in the single runs. The batch run must print what the single
// runs print, in order, and their messages with the line number in front; anything else aborts,
// and libFuzzer reports it.

#include "cli/batch/fast_path.h"
#include "cli/entry/entry.h"
#include "cli/run/answer.h"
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

const Binding* fuzzed = nullptr;

struct RunResult {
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

// A run of the program on bytes in memory, whose output goes to the end of `out` and messages to
// the end of `err`; returns the exit status. The strings keep their room from one run to the next.
int run_in_memory(std::string& out, std::string& err, std::string_view bytes, bool batch, std::size_t piece)
{
    standard_output.send_to(&out);
    static Messages messages(fuzzed->program.name);
    messages.send_to(&err);
    if (batch)
        bytes = padded_copy(bytes);
    Input input(standard_output, bytes, piece, batch);
    Console console{input, standard_output, messages};
    return end_of_run(console, answer_problems(*fuzzed, console, batch));
}

[[noreturn]] void report_difference(const char* what, std::string_view expected, std::string_view actual)
{
    std::fprintf(stderr, "%s differs\n  one line at a time: \"%.*s\"\n  batch mode:         \"%.*s\"\n", what,
        static_cast<int>(expected.size()), expected.data(), static_cast<int>(actual.size()), actual.data());
    std::abort();
}

int one_input(const std::uint8_t* data, std::size_t size)
{
    static RunResult batch;
    static RunResult expected;
    static std::string alone_err;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    batch.out.clear();
    batch.err.clear();
    batch.status = run_in_memory(batch.out, batch.err, bytes, true, 1 + size % 61);

    // Each line alone, its answer straight after those of the lines before.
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
        const std::size_t printed = expected.out.size();
        alone_err.clear();
        const int status = run_in_memory(expected.out, alone_err, text, false, Input::capacity);
        if (status == 0)
            continue;
        // One message, "name: ...", and nothing printed: that line's message in batch mode is
        // the same with "line N: " after the name.
        if (status != 1 || expected.out.size() != printed || alone_err.size() < name.size() + 2 ||
            alone_err.compare(0, name.size(), name) != 0 || alone_err.compare(name.size(), 2, ": ") != 0 ||
            alone_err.find('\n') != alone_err.size() - 1)
            report_difference("a single run's failure", "nothing printed, one message, exit 1", alone_err);
        batch_message::append_of_line(expected.err, name, line, std::string_view(alone_err).substr(name.size() + 2));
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

int executable_main(int argc, char* argv[], const Binding& binding, const Judge& /*judge*/)
{
    fuzzed = &binding;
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
