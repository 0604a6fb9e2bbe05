#include "generated/programs.h"
#include "tests/run.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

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
                 source(language.name, program)},
                .limit = many_runs_limit});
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

TEST(OtherLanguages, ASolutionWrittenInDoubleIsToldSoAndWhereToSeeTheSteps)
{
    // Written as people usually write them, in Python's floats and JavaScript's numbers: Heron's
    // formula with math.hypot and the product in its usual order, which is not the exercise's,
    // and the temperatures in the exercise's order.
    struct Obvious {
        Language language;
        std::string program;
        std::string hint; // what the likely mistake says
    };
    const std::vector<Obvious> solutions = {
        {{"python", "python3"}, "triangle_area",
            "it computes in double: every wrong answer is what the exercise's own steps print when carried out "
            "in double, as a C double, Python's float or JavaScript's number carries them, or nearer that than to "
            "the answer in float. The exercise rounds every step to single precision, a float, in a fixed order. "
            "`triangle_area --explain` shows each step of a problem both ways, and `man triangle_area` (ALGORITHM, "
            "OTHER LANGUAGES) how to round to float in other languages."},
        {{"javascript", "node"}, "temperature",
            "every answer it printed is what a solution prints that computes in double instead of float (as "
            "Python's float and JavaScript's number do: they are doubles)."},
    };
    for (const Obvious& solution : solutions) {
        if (!on_path(solution.language.interpreter))
            continue;
        SCOPED_TRACE(solution.program);
        const std::string path = std::string(CHECK_SOURCE_DIR) + "/" + solution.language.name + "/obvious/" +
            solution.program + (solution.language.name == "python" ? ".py" : ".js");
        const Result result = run(solution.program, "",
            {.args = {"--check", "-n", std::to_string(problems), "--seed", "1", "--timeout", "10",
                 solution.language.interpreter, path},
                .limit = many_runs_limit});
        EXPECT_EQ(result.status, 1) << result.out;
        EXPECT_NE(unfilled(result.out).find("\nLikely mistake: " + solution.hint + "\n"), std::string::npos)
            << result.out;
        const std::string& report = result.out;
        // Each failure shows how to see the steps of its problem.
        const std::size_t input = report.find("\n  input:    ");
        ASSERT_NE(input, std::string::npos) << result.out;
        const std::size_t start = input + 13;
        const std::string line = report.substr(start, report.find('\n', start) - start);
        EXPECT_NE(
            report.find("\n  explain:  echo " + line + " | " + solution.program + " --explain\n"), std::string::npos)
            << result.out;
    }
}
