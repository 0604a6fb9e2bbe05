#include "generated/programs.h"
#include "tests/inputs/lines.h"
#include "tests/run.h"

#include <gtest/gtest.h>

#include <string>

// The programs of this build against those of another (REFERENCE_DIR), built with other flags
// or another compiler: on the same lines, in batch mode, they must print the same digits, the
// same messages and the same exit status. Builds whose single-precision steps are the same do.

namespace {

class SameDigits : public testing::TestWithParam<ListedProgram> { };

// Where the two outputs part, with a few lines of each from there.
std::string first_difference(const std::string& expected, const std::string& actual)
{
    std::size_t at = 0;
    while (at < expected.size() && at < actual.size() && expected[at] == actual[at])
        ++at;
    const std::size_t line_start = expected.rfind('\n', at == 0 ? 0 : at - 1);
    const std::size_t from = line_start == std::string::npos ? 0 : line_start + 1;
    const std::size_t line =
        static_cast<std::size_t>(std::count(expected.begin(), expected.begin() + static_cast<long>(from), '\n')) + 1;
    return "output line " + std::to_string(line) + ":\n  reference: " + expected.substr(from, 80) +
        "\n  this build: " + actual.substr(from, 80);
}

} // namespace

TEST_P(SameDigits, AsTheReferenceBuild)
{
    const ListedProgram& program = GetParam();
    lines::Random random(std::hash<std::string_view>{}(program.name) + 1);
    std::string input;
    for (int i = 0; i < 100000; ++i)
        input +=
            (i % 2 == 0 ? lines::valid_line(program.kinds, random) : lines::any_line(program.kinds, random)) + "\n";

    const Result reference = run(std::string(REFERENCE_DIR) + "/" + std::string(program.name), input, {.args = {"-b"}});
    const Result result = run(program.name, input, {.args = {"-b"}});
    ASSERT_FALSE(reference.out.empty());
    EXPECT_TRUE(result.out == reference.out) << first_difference(reference.out, result.out);
    EXPECT_TRUE(result.err == reference.err) << first_difference(reference.err, result.err);
    EXPECT_EQ(result.status, reference.status);
}

TEST_P(SameDigits, GeneratesTheSameProblems)
{
    // The same seed gives the same problems whatever the build.
    const std::string name(GetParam().name);
    const std::vector<std::string> generate = {"--generate", "3000", "--seed", "9"};
    const Result reference = run(std::string(REFERENCE_DIR) + "/" + name, "", {.args = generate});
    const Result result = run(name, "", {.args = generate});
    ASSERT_EQ(reference.status, 0);
    EXPECT_TRUE(result.out == reference.out) << first_difference(reference.out, result.out);
}

INSTANTIATE_TEST_SUITE_P(AllPrograms, SameDigits, testing::ValuesIn(programs), program_name);
