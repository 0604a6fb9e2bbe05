/*
 * Runs the built programs and compares what they print, what they report on standard error and
 * their exit status. The Program tests repeat for each entry of the generated list, whose name,
 * sample input, sample output and kinds of number supply both the input and the expected text; the
 * plain tests pin down behaviour on one or a few programs. Help text serves as data too: usage()
 * cuts from it the lines expected after a bad argument, and example_in() cuts out the example,
 * which is then run. Status 1 stands for a failed write and 2 for bad arguments.
 */
#include "generated/programs.h"
#include "tests/run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <unistd.h>

// What every program must do, checked on each of them: its answer, its help with an example
// that is true, its version, a bad argument, and a standard output that fails.

namespace {

// Empty on purpose: it only gives the TEST_P bodies their parameter, one entry of the list, which
// they read with GetParam().
class Program : public testing::TestWithParam<ListedProgram> { };

// The usage lines a program prints after a bad argument: those that begin its help (whose text
// is checked in full for one program below).
std::string usage(std::string_view program)
{
    const std::string help = run(program, "", {.args = {"--help"}}).out;
    // The usage ends at the first blank line; the + 1 keeps the newline of its last line. Without
    // a blank line, npos + 1 wraps to 0 and the result is empty.
    return help.substr(0, help.find("\n\n") + 1);
}

// The example of a --help text: the input after "$ echo", and the indented lines that follow.
Case example_in(const std::string& help, std::string_view program)
{
    const std::string marker = "  $ echo ";
    const std::size_t start = help.find(marker);
    // The search starts at the marker, so an earlier mention of the program cannot match. If the
    // marker was not found, start is npos and this search finds nothing either.
    const std::size_t pipe = help.find(" | " + std::string(program) + "\n", start);
    // An empty Case means that no example was found; the caller must check for it before it runs
    // the example.
    if (start == std::string::npos || pipe == std::string::npos)
        return {};
    std::string input = help.substr(start + marker.size(), pipe - start - marker.size());
    // The quotes are there for the shell. The input goes to the program without one, so they must
    // come off: "100 1.5" in quotes becomes 100 1.5.
    if (input.size() >= 2 && input.front() == '"' && input.back() == '"')
        input = input.substr(1, input.size() - 2);
    std::string output;
    // Starts on the line after the command and goes on while lines are indented by two blanks,
    // which are cut off. In scale_gap's help that takes "  50" as "50" and stops at "Batch mode".
    for (std::size_t line = help.find('\n', pipe) + 1; help.compare(line, 2, "  ") == 0;) {
        const std::size_t end = help.find('\n', line);
        output += help.substr(line + 2, end - line - 2) + "\n";
        line = end + 1;
    }
    // echo ends what it prints with a newline, so the input gets one here.
    return {input + "\n", output};
}

} // namespace

TEST_P(Program, AnswersItsSample)
{
    // The list holds the sample input without its last newline, but the output exactly as printed.
    expect_answer(run(GetParam().name, std::string(GetParam().input) + "\n"), std::string(GetParam().output));
}

TEST_P(Program, ReadsAsManyNumbersAsTheListSays)
{
    const ListedProgram& program = GetParam();
    const std::size_t count = program.kinds.size();
    // One number fewer than the program needs, with kinds holding one character for each number.
    // Six kinds give five ones and "input ended after 5 of 6 numbers"; a single kind gives an
    // empty input and "after 0 of 1 number". A 1 is valid as an integer and as a decimal, so only
    // the count can be wrong.
    std::string input;
    for (std::size_t i = 1; i < count; ++i)
        input += "1 ";
    expect_error(run(program.name, input), program.name,
        "input ended after " + std::to_string(count - 1) + " of " + std::to_string(count) +
            (count == 1 ? " number" : " numbers"));
}

TEST_P(Program, HelpShowsTheUsageAndAnExampleThatIsTrue)
{
    const std::string_view name = GetParam().name;
    for (const char* flag : {"-h", "--help"}) {
        SCOPED_TRACE(flag);
        const Result help = run(name, "", {.args = {flag}});
        // rfind with position 0 can match only at the very start, so a result of 0 means that the
        // text begins with this line.
        EXPECT_EQ(help.out.rfind("usage: " + std::string(name) + " [-b [-j N]] [--explain] [-h] [--version]\n", 0), 0u)
            << help.out;
        EXPECT_EQ(help.err, "");
        EXPECT_EQ(help.status, 0);

        // Filled to fit a terminal of 80 columns and 24 lines.
        for (std::size_t at = 0, end; (end = help.out.find('\n', at)) != std::string::npos; at = end + 1)
            EXPECT_LE(end - at, 76u) << help.out.substr(at, end - at);
        EXPECT_LE(std::count(help.out.begin(), help.out.end(), '\n'), 24) << help.out;

        const Case example = example_in(help.out, name);
        // Stops here if no example was found: running an empty one would report a confusing
        // failure instead of the missing example.
        ASSERT_FALSE(example.expected.empty()) << help.out;
        expect_answer(run(name, example.input), example.expected);
    }
}

TEST_P(Program, VersionNamesTheProgramAndItsVersion)
{
    const std::string_view name = GetParam().name;
    const Result version = run(name, "", {.args = {"--version"}});
    // Compares the first line whole, its newline included, so nothing may follow the version
    // number on it. PROJECT_VERSION must be a string literal, as it is joined to its neighbours.
    EXPECT_EQ(version.out.substr(0, version.out.find('\n') + 1),
        std::string(name) + " (arithmetic exercises) " PROJECT_VERSION "\n");
    EXPECT_NE(version.out.find("License MIT"), std::string::npos) << version.out;
    EXPECT_EQ(version.err, "");
    EXPECT_EQ(version.status, 0);
}

TEST_P(Program, AnyOtherArgumentIsAUsageError)
{
    const std::string_view name = GetParam().name;
    // A valid problem waits on standard input, so the empty output expected below shows that a bad
    // argument keeps the program from answering it.
    const std::string input = std::string(GetParam().input) + "\n";
    // The second case passes the sample numbers as an argument, instead of on standard input. No
    // shell splits them, so numbers with blanks between them arrive as one argument and are quoted
    // as one.
    for (const auto& [args, message] :
        {std::pair<std::vector<std::string>, std::string>{{"-x"}, "unknown option \"-x\""},
            {{std::string(GetParam().input)}, "unexpected argument \"" + std::string(GetParam().input) + "\""}}) {
        SCOPED_TRACE(args.back());
        const Result result = run(name, input, {.args = args});
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, std::string(name) + ": " + message + "\n" + usage(name));
        EXPECT_EQ(result.status, 2);
    }
}

TEST_P(Program, AFailedWriteIsAnError)
{
    const std::string_view name = GetParam().name;
    const std::string input = std::string(GetParam().input) + "\n";
    const std::string full = std::string(name) + ": cannot write standard output: No space left on device\n";
    const std::string closed = std::string(name) + ": cannot write standard output: Bad file descriptor\n";
    // The answer, the batch answers, the help and the version are each tried, since any of them
    // can be lost in a failed write and must then not end with status 0.
    for (const std::vector<std::string>& args : {std::vector<std::string>{}, {"-b"}, {"--help"}, {"--version"}}) {
        SCOPED_TRACE(args.empty() ? "no arguments" : args.front());
        // Only the message and the status can be checked here, as the output has nowhere to
        // arrive. The status is 1, not the 2 of a usage error, because the arguments were good.
        const Result to_full = run(name, input, {.args = args, .stdout_to = Output::full});
        EXPECT_EQ(to_full.err, full);
        EXPECT_EQ(to_full.status, 1);
        const Result to_closed = run(name, input, {.args = args, .stdout_to = Output::closed});
        EXPECT_EQ(to_closed.err, closed);
        EXPECT_EQ(to_closed.status, 1);
    }
}

TEST(Output, AFailureWhenStandardOutputIsClosedIsAFailedWrite)
{
    // Some file systems report a lost write only at close, so the close at the end is checked
    // too: strace makes it fail as such a file system would.
    if (access("/usr/bin/strace", X_OK) != 0)
        GTEST_SKIP() << "strace is not installed";
#ifdef SANITIZED
    GTEST_SKIP() << "linked dynamically, the loader's own close would fail first";
#endif
    for (const std::vector<std::string>& args : {std::vector<std::string>{}, {"-b"}, {"--version"}}) {
        SCOPED_TRACE(args.empty() ? "no arguments" : args.front());
        // strace writes its trace to standard error unless told otherwise, which would mix with
        // the message compared below; -o sends it to /dev/null. The injection makes every close
        // call of the traced program fail with EIO.
        std::vector<std::string> traced = {
            "-o", "/dev/null", "-e", "inject=close:error=EIO", program_path("pair_swap")};
        // The program's own arguments must come after its path, or strace would take them as its
        // options.
        traced.insert(traced.end(), args.begin(), args.end());
        const Result result = run("/usr/bin/strace", "1 2\n", {.args = traced});
        EXPECT_EQ(result.err, "pair_swap: cannot write standard output: Input/output error\n");
        // strace ends with the exit status of the program it traced, so this is pair_swap's
        // status.
        EXPECT_EQ(result.status, 1);
    }
}

TEST_P(Program, AnswersWhileItsInputStaysOpen)
{
    // As at a terminal: the numbers have arrived, the input has not ended, and the answer must
    // come without waiting for more.
    const ListedProgram& program = GetParam();
    const std::string input = std::string(program.input) + "\n";
    // The last argument keeps the pipe open after the numbers are written. A program that waited
    // for the end of its input before answering would not pass.
    const Streamed streamed = run_streamed(
        program.name, [&](int fd) { write_all(fd, input); }, true);
    expect_answer(streamed.result, std::string(program.output));
}

TEST_P(Program, HasAManualPageThatManReadsWithoutWarnings)
{
    if (access("/usr/bin/man", X_OK) != 0)
        GTEST_SKIP() << "man is not installed";
    const std::string page = std::string(MAN_DIR) + "/" + std::string(GetParam().name) + ".1";
    // --warnings makes man report formatting problems on standard error, hence the check that it
    // is empty. --nh and --nj turn off hyphenation and justification: a word broken at a line end
    // would defeat the searches below. -l reads the page from a file instead of looking it up by
    // name.
    const Result result = run("/usr/bin/man", "", {.args = {"--warnings", "--nh", "--nj", "-E", "UTF-8", "-l", page}});
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.status, 0);
    // The page as one line of words: its NAME line, and its example as --help shows it.
    std::string words;
    // Turns each run of white space into one blank and drops any at the start, so that a phrase is
    // found wherever the page wraps it. The cast is needed because isspace is undefined for
    // negative values, which the bytes of UTF-8 characters can have as plain char.
    for (const char c : result.out)
        if (!std::isspace(static_cast<unsigned char>(c)) || (!words.empty() && words.back() != ' '))
            words += std::isspace(static_cast<unsigned char>(c)) ? ' ' : c;
    const std::string help = run(GetParam().name, "", {.args = {"--help"}}).out;
    // From "$ echo" up to the pipe, such as $ echo "100 1.5" for scale_gap. The output lines are
    // left out, so the page is held only to the same input as the help.
    const std::string example =
        help.substr(help.find("$ echo"), help.find(" | ", help.find("$ echo")) - help.find("$ echo"));
    EXPECT_NE(words.find("NAME " + std::string(GetParam().name) + " - "), std::string::npos) << words;
    EXPECT_NE(words.find(example), std::string::npos) << words;
    // The same text is expected in every program's page, so a change to the exit statuses has to
    // reach all of them and this string.
    EXPECT_NE(words.find("EXIT STATUS 0 The answer was printed (in batch mode, every line's; with --check, every "
                         "problem passed; with --grade, every solution passed). 1 Bad input, a result out of range, "
                         "or a failed read or write, with a message on standard error (with --check, a problem "
                         "failed; with --grade, a solution failed or could not be started). 2 Bad arguments, a "
                         "COMMAND that cannot be started, or with --grade, no SOLUTION that can."),
        std::string::npos)
        << words;
    for (const std::string option :
        {"-b, --batch", "--explain", "--check", "-n N", "--seed S", "--timeout SEC", "-j, --jobs N", "--generate N",
            "--grade", "--format F", "-q, --quiet", "--reports DIR", "--small", "--strict", "-a, --answers",
            "ALGORITHM", "OTHER LANGUAGES", "BATCH MODE", "GENERATE MODE", "CHECK MODE", "GRADE MODE"})
        EXPECT_NE(words.find(option), std::string::npos) << option;
    // The bound of --small for this program: four digits, and digit_reverse's six places.
    const std::string most = GetParam().name == "digit_reverse" ? "999999" : "9999";
    EXPECT_NE(words.find("every integer from -" + most + " to " + most + ","), std::string::npos) << words;
    // The rule for decimals where the program reads one, and only there.
    EXPECT_EQ(words.find("A decimal number is digits") != std::string::npos,
        GetParam().kinds.find('f') != std::string_view::npos);
}

// Without this line the TEST_P bodies above would have no programs to run on. program_name
// supplies the name that each program's tests are reported under.
INSTANTIATE_TEST_SUITE_P(AllPrograms, Program, testing::ValuesIn(programs), program_name);

TEST(Help, SaysWhatTheProgramReadsAndPrintsAndHowToUseEachMode)
{
    // The whole text is compared, blanks and line breaks included, for one program; the others are
    // checked in part, here and in the Program tests. A change to the wording of the help must be
    // repeated here.
    expect_answer(
        run("scale_gap", "", {.args = {"--help"}}), R"(usage: scale_gap [-b [-j N]] [--explain] [-h] [--version]
       scale_gap --check [-n N] [--seed S] [--small] [--strict]
                 [--timeout SEC] [--memory MIB] [-j N] [--format F] [-q]
                 [--] COMMAND [ARG...]
       scale_gap --grade [as --check] [--reports DIR] [--] SOLUTION...
       scale_gap --generate N [--seed S] [--small] [--format F] [-a]

How far an integer moves when scaled by a factor and cut to a whole number.
Reads an integer and a decimal number from standard input: n x. Multiplies n
by the factor x in single precision, cuts the product toward zero to an
integer, and prints how far that lies from n. A product or a gap beyond the
integer range is a result out of range.

  $ echo "100 1.5" | scale_gap
  50
Batch mode, a problem a line:      scale_gap -b < problems.txt
Judge a solution of the exercise:  scale_gap --check ./my_solution
Every option, mode and rule:       man scale_gap
)");
    // What the others read, in words.
    for (const auto& [program, reads] : {std::pair<std::string, std::string>{"triangle_area",
                                             "Reads six integers from standard input: x1 y1 x2 y2 x3 y3."},
             {"segment_mirror", "Reads four integers from standard input: x1 y1 x2 y2."},
             {"pair_swap", "Reads two integers from standard input: a b."},
             {"digit_reverse", "Reads an integer from standard input: n."}}) {
        const std::string help = run(program, "", {.args = {"-h"}}).out;
        // Compares as many characters as the expected sentence has, from the first "Reads" on, so
        // the text after it is free to differ between programs.
        EXPECT_EQ(help.substr(help.find("Reads"), reads.size()), reads);
    }
}

TEST(Arguments, ALongArgumentIsQuotedShortened)
{
    // As a token is: escaped, cut after 32 bytes, with its length.
    const std::string argument = std::string(300, '\x01');
    // The cut counts bytes of the argument, not of its escaped form: 32 bytes of value 1 show as
    // 32 times \x01, which is 128 characters.
    const std::string quoted = "\"" + repeated("\\x01", 32);
    const Result result = run("pair_swap", "", {.args = {argument}});
    EXPECT_EQ(result.err, "pair_swap: unexpected argument " + quoted + "\"... (300 bytes)\n" + usage("pair_swap"));
    EXPECT_EQ(result.status, 2);

#ifndef SANITIZED // the sanitizers reserve more address space than the limit allows
    // And it is said without taking memory: a huge one, whose escaped form alone would take four
    // times its size, under a small limit of address space.
    const std::string huge(130000, '\x01');
    // Linux refuses a single argument of 128 KiB or more, so 130000 bytes is close to the longest
    // that can be passed. Escaped whole it would take 520000 bytes, out of an address space of
    // 2560000 for the entire program.
    const Result limited = run("/usr/bin/prlimit", "", {.args = {"--as=2560000", program_path("pair_swap"), huge}});
    EXPECT_EQ(limited.err, "pair_swap: unexpected argument " + quoted + "\"... (130000 bytes)\n" + usage("pair_swap"));
    EXPECT_EQ(limited.status, 2);
#endif
}

TEST(Arguments, FollowTheRulesOfGetoptLong)
{
    // Short options bundle, a long one may be shortened while it is unique, and -- ends them.
    const std::string help = run("pair_swap", "", {.args = {"--help"}}).out;
    // Each of these must print the plain help: -bh is -b and -h in one argument, and -b beside -h
    // does not start batch mode, which would print nothing for an empty input.
    for (const std::vector<std::string>& args : {std::vector<std::string>{"-bh"}, {"--he"}, {"-b", "-h"}})
        expect_answer(run("pair_swap", "", {.args = args}), help);
    EXPECT_EQ(run("pair_swap", "", {.args = {"--vers"}}).out.rfind("pair_swap (arithmetic exercises)", 0), 0u);
    // With nothing after it, -- changes nothing and the program answers one problem as usual.
    expect_answer(run("pair_swap", "1 2\n", {.args = {"--"}}), "2 1\n");
    expect_answer(run("pair_swap", "1 2\n3 4\n", {.args = {"--bat", "--"}}), "2 1\n4 3\n");
    // A value in the same argument or the next, for a short option and a long one alike.
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--generate=3", "--seed=9"},
             {"--generate", "3", "--seed", "9"}, {"--gen", "3", "--see=9"}}) {
        const Result generated = run("pair_swap", "", {.args = args});
        EXPECT_EQ(generated.status, 0);
        // Each problem takes one line, so three newlines mean that the 3 was read as the value of
        // --generate in every spelling.
        EXPECT_EQ(std::count(generated.out.begin(), generated.out.end(), '\n'), 3) << generated.out;
        // The same seed gives the same problems in a separate run, so equal output also shows that
        // the 9 reached --seed.
        EXPECT_EQ(generated.out, run("pair_swap", "", {.args = {"--generate", "3", "--seed", "9"}}).out);
    }
}

TEST(Arguments, EachMistakeIsNamed)
{
    // Each Case here holds a command line and the message it must give, without the program's
    // name. An error names the one option at fault, so -bx reports -x, and it wins over a request
    // for help, as in "-h -x". Limits are tried one step outside, such as 1000000001 for a most of
    // 1000000000, and with 99999999999999999999, which overflows 64 bits and must still be called
    // too large.
    const std::vector<Case> mistakes = {
        {"-x", "unknown option \"-x\""},
        {"-bx", "unknown option \"-x\""},
        {"-h -x", "unknown option \"-x\""},
        {"--bacth", "unknown option \"--bacth\""},
        {"--batch=1", "option --batch takes no value"},
        {"1", "unexpected argument \"1\""},
        {"-b --check cat", "-b, --explain, --check, --grade and --generate are modes of their own: choose one"},
        {"--check --generate 4 cat",
            "-b, --explain, --check, --grade and --generate are modes of their own: choose one"},
        {"-b --explain", "-b, --explain, --check, --grade and --generate are modes of their own: choose one"},
        {"--explain -j 2", "-j goes with -b, --check or --grade"},
        {"--explain --seed 1", "--seed goes with --check, --grade or --generate"},
        {"--explain 1", "unexpected argument \"1\""},
        {"--check", "--check needs the COMMAND to run"},
        {"--grade", "--grade needs a SOLUTION to grade"},
        {"--grade -- ", "--grade needs a SOLUTION to grade"},
        {"--check --reports x cat", "--reports goes with --grade"},
        {"--check --format xml cat", "--format \"xml\": invalid, not one of text, json or junit"},
        {"--generate 3 -q", "-q goes with --check or --grade"},
        {"--generate 3 --format junit",
            "--generate writes its problems as text or json, not junit: junit goes with --check or --grade"},
        {"--generate 3 --strict", "--strict goes with --check or --grade"},
        {"--check --answers cat", "--answers goes with --generate"},
        {"--grade -a x", "-a goes with --generate"},
        {"--small", "--small goes with --check, --grade or --generate"},
        {"-b --strict", "--strict goes with --check or --grade"},
        {"--generate 3 --answers=1", "option --answers takes no value"},
        {"--check --", "--check needs the COMMAND to run"},
        {"--generate", "option --generate needs a value, N"},
        {"--check -j", "option -j needs a value, N"},
        {"-n 5", "-n goes with --check or --grade"},
        {"-j 2", "-j goes with -b, --check or --grade"},
        {"--timeout=1", "--timeout goes with --check or --grade"},
        {"--seed 1", "--seed goes with --check, --grade or --generate"},
        {"--check -n 0 cat", "-n \"0\": too small, the least is 1"},
        {"--check -nx cat", "-n \"x\": invalid, not a whole number"},
        {"--check -n 1000000001 cat", "-n \"1000000001\": too large, the most is 1000000000"},
        {"--check -n 99999999999999999999 cat", "-n \"99999999999999999999\": too large, the most is 1000000000"},
        {"--check -j 0 cat", "-j \"0\": too small, the least is 1"},
        {"--check --jobs=1025 cat", "--jobs \"1025\": too large, the most is 1024"},
        {"--check --seed -1 cat", "--seed \"-1\": invalid, not a whole number"},
        {"--check --timeout 0 cat", "--timeout \"0\": too small, it must be more than 0"},
        {"--check --timeout abc cat", "--timeout \"abc\": invalid, not a number of seconds"},
        {"--check --timeout 1e3 cat", "--timeout \"1e3\": invalid, not a number of seconds"},
        {"--check --timeout 86401 cat", "--timeout \"86401\": too large, the most is 86400"},
        // Below the smallest double, and past the largest.
        {"--check --timeout 0." + std::string(330, '0') + "1 cat",
            "--timeout \"0." + std::string(30, '0') + "\"... (333 bytes): too small, it must be more than 0"},
        {"--check --timeout 1" + std::string(309, '0') + " cat",
            "--timeout \"1" + std::string(31, '0') + "\"... (310 bytes): too large, the most is 86400"},
        {"--generate 0", "--generate \"0\": too small, the least is 1"},
    };
    // Fetched once, before the loop, since every mistake is followed by the same lines.
    const std::string usage_lines = usage("pair_swap");
    for (const Case& mistake : mistakes) {
        SCOPED_TRACE(mistake.input);
        std::vector<std::string> args;
        for (std::size_t at = 0; at < mistake.input.size();) {
            // Splits at single blanks; the min makes the last argument end with the text. A blank
            // at the end adds no empty argument: "--grade -- " gives --grade and --, then at
            // equals the size and the loop stops.
            const std::size_t end = std::min(mistake.input.find(' ', at), mistake.input.size());
            args.push_back(mistake.input.substr(at, end - at));
            at = end + 1;
        }
        const Result result = run("pair_swap", "1 2\n", {.args = args});
        EXPECT_EQ(result.out, "");
        // The whole of standard error is compared, so a command line with several faults may
        // report only one of them.
        EXPECT_EQ(result.err, "pair_swap: " + mistake.expected + "\n" + usage_lines);
        EXPECT_EQ(result.status, 2);
    }
}

TEST(Help, TheVersionAndTheLicence)
{
    // Every line of the text is compared here for one program; the test run on all programs looks
    // only at the first line and at the name of the licence.
    expect_answer(run("minutes_clock", "", {.args = {"--version"}}),
        "minutes_clock (arithmetic exercises) " PROJECT_VERSION "\n"
        "Copyright (c) 2026 The arithmetic exercises authors.\n"
        "License MIT: <https://opensource.org/licenses/MIT>.\n"
        "This is free software: you are free to change and redistribute it.\n"
        "There is NO WARRANTY, to the extent permitted by law.\n");
}
