#include "generated/programs.h"
#include "tests/inputs/lines.h"
#include "tests/run.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

// Past one machine: GNU parallel cuts a file into parts at line ends and runs one batch run on
// each part, on as many machines as it is given (docs/parallel.md). Here with local job slots
// only; the answers, kept in order, must be those of one run over the whole file.

namespace {

// The path of GNU parallel, or empty where it is not installed.
std::string gnu_parallel()
{
    const char* const path = std::getenv("PATH");
    for (std::string_view rest = path != nullptr ? path : ""; !rest.empty();) {
        const std::size_t end = rest.find(':');
        std::string candidate = std::string(rest.substr(0, end)) + "/parallel";
        if (access(candidate.c_str(), X_OK) == 0)
            return candidate;
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    }
    return "";
}

// The file for each program: megabytes, or less under the sanitizers, whose programs are slow.
#ifdef SANITIZED
constexpr std::size_t file_size = 1 << 19;
#else
constexpr std::size_t file_size = 2 << 20;
#endif

} // namespace

TEST(GnuParallel, PartsOfAFileOnSeveralJobSlotsPrintWhatOneRunPrints)
{
    const std::string parallel = gnu_parallel();
    if (parallel.empty())
        GTEST_SKIP() << "GNU parallel is not installed";
    for (const ListedProgram& program : programs) {
        SCOPED_TRACE(std::string(program.name));
        // Lines the program answers, those of random ones that one batch run has no message for:
        // a message's line number would count within its part.
        lines::Random random(std::hash<std::string_view>{}(program.name) + 3);
        std::vector<std::string> candidates;
        std::string all;
        while (all.size() < file_size) {
            candidates.push_back(lines::valid_line(program.kinds, random));
            all += candidates.back() + "\n";
        }
        const std::string marker = std::string(program.name) + ": line ";
        const std::string messages = run(program.name, all, {.args = {"-b"}}).err;
        std::vector<bool> answered(candidates.size(), true);
        for (std::size_t at = messages.find(marker); at != std::string::npos; at = messages.find(marker, at + 1))
            answered[std::strtoul(messages.c_str() + at + marker.size(), nullptr, 10) - 1] = false;
        std::string input;
        for (std::size_t i = 0; i < candidates.size(); ++i)
            if (answered[i])
                input += candidates[i] + "\n";
        char path[] = "/tmp/parallel_test.XXXXXX";
        const int file = mkstemp(path);
        ASSERT_GE(file, 0);
        ASSERT_TRUE(write_all(file, input));
        close(file);

        const Result one = run(program.name, input, {.args = {"-b"}});
        // Parts of an eighth of it, on four job slots of this machine (":"), kept in order.
        const Result parts = run(parallel, "",
            {.args = {"--will-cite", "--pipepart", "-a", path, "--block", std::to_string(file_size / 8), "-k", "-S",
                 "4/:", program_path(program.name), "-b"}});
        unlink(path);
        EXPECT_TRUE(parts.out == one.out) << "the answers differ";
        EXPECT_EQ(parts.err, one.err);
        EXPECT_EQ(parts.status, one.status);
    }
}
