#include "generated/programs.h"
#include "tests/run.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <unistd.h>

// Solutions in Python and JavaScript, written from the manual pages' OTHER LANGUAGES section
// (tests/check/python, tests/check/javascript): single precision by a round trip through
// struct.pack('f') or Math.fround after every operation, division truncated toward zero, and in
// JavaScript C's rounding of "%.Nf". Each must pass --check on every program.

namespace {

// Fewer than the C solutions: every run starts an interpreter, which takes a hundred times as
// long; and fewer still in the builds that run the tests again, where what is tested is the same.
constexpr int problems = INTERPRETED_PROBLEMS;

std::string source(const std::string& language, const std::string& program)
{
    return std::string(CHECK_SOURCE_DIR)
        .append("/")
        .append(language)
        .append("/")
        .append(program)
        .append(language == "python" ? ".py" : ".js");
}

// Whether a command is found on PATH.
bool on_path(const std::string& command)
{
    std::istringstream folders(std::getenv("PATH") == nullptr ? "" : std::getenv("PATH"));
    for (std::string folder; std::getline(folders, folder, ':');)
        if (!folder.empty() && access(folder.append("/").append(command).c_str(), X_OK) == 0)
            return true;
    return false;
}

struct Language {
    std::string name;        // of its folder
    std::string interpreter; // the command that runs a solution
};

class OtherLanguage : public testing::TestWithParam<ListedProgram> {
protected:
    static void passes(const Language& language, const std::string& program)
    {
        if (!on_path(language.interpreter))
            GTEST_SKIP() << language.interpreter << " is not installed: the " << language.name
                         << " solutions are not checked here";
        const std::string count = std::to_string(problems);
        // An interpreter takes longer to start than a C program, the more so on a busy machine.
        const Result result = run(program, "",
            {.args = {"--check", "-n", count, "--seed", "1", "--timeout", "10", language.interpreter,
                 source(language.name, program)}});
        EXPECT_EQ(result.err, "");
        EXPECT_EQ(result.status, 0) << result.out;
        EXPECT_NE(result.out.find("\n" + count + " passed, 0 failed"), std::string::npos) << result.out;
    }
};

} // namespace

TEST_P(OtherLanguage, APythonSolutionFromTheManualPasses)
{
    passes({"python", "python3"}, std::string(GetParam().name));
}

TEST_P(OtherLanguage, AJavaScriptSolutionFromTheManualPasses)
{
    passes({"javascript", "node"}, std::string(GetParam().name));
}

INSTANTIATE_TEST_SUITE_P(AllPrograms, OtherLanguage, testing::ValuesIn(programs), program_name);

TEST(OtherLanguages, AnExactTieIsPrintedAsCPrintsIt)
{
    // 582547 degrees Celsius are 1048616.625 degrees Fahrenheit in float, exactly halfway between
    // two hundredths: C's printf takes the even digit, 1048616.62, where JavaScript's toFixed
    // would give 1048616.63. Python's "%.2f" rounds as C does.
    const std::string expected = "1048616.62\n582546.69\n";
    ASSERT_EQ(run("temperature", "582547\n").out, expected);
    for (const Language& language : {Language{"python", "python3"}, Language{"javascript", "node"}}) {
        if (!on_path(language.interpreter))
            continue;
        SCOPED_TRACE(language.name);
        const Result result =
            run("/usr/bin/env", "582547\n", {.args = {language.interpreter, source(language.name, "temperature")}});
        EXPECT_EQ(result.out, expected);
        EXPECT_EQ(result.status, 0) << result.err;
    }
}
