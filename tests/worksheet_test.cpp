/*
 * Runs the listed programs with --generate, --check and --grade, and compares much of what they
 * print with their own plain and batch modes. A worksheet is cut into problems and answers, which
 * must equal a --generate run and the -b output for it; JSON is brought to the same two texts
 * through Python. Small problems are judged line by line for size and as a whole for the edges
 * they must reach. Strict checks run prepared solutions and read the report. Separate runs can be
 * compared because the same seed and options draw the same problems.
 */
#include "generated/programs.h"
#include "tests/candidates.h"
#include "tests/problems.h"
#include "tests/run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <poll.h>
#include <string>
#include <unistd.h>
#include <vector>

// Worksheets: --generate with its answers (-a, --answers), as text and as JSON lines; problems of
// small numbers (--small); the seed drawn, told on a terminal; and --strict, where a solution must
// fail as this program does.

namespace {

// Splits at each single blank and keeps empty words. The loop runs while at <= size, so "a " gives
// "a" and an empty word, and an empty line gives one empty word. Numbers are parsed from these
// words later, and std::stoll throws on an empty one, so a stray blank in a problem does not go
// unnoticed.
std::vector<std::string> words_of(const std::string& line)
{
    std::vector<std::string> words;
    for (std::size_t at = 0; at <= line.size();) {
        // npos is the largest size_t, so min turns "no blank left" into the end of the line; end +
        // 1 is then past the size and ends the loop.
        const std::size_t end = std::min(line.find(' ', at), line.size());
        words.push_back(line.substr(at, end - at));
        at = end + 1;
    }
    return words;
}

// A worksheet split as a script splits it: at each blank line, a block whose first line is the
// problem and whose other lines are its answer.
struct Sheet {
    std::string problems; // a line each, as --generate prints them
    std::string answers;  // one after another, as -b prints them
    // False when the text does not end with a blank line or a block has no answer; the other two
    // fields are filled even then.
    bool well_formed = true;
};

// For "31 3\n5\n\n" the blank line is found at 6, so the block is "31 3\n5": the problem becomes
// "31 3\n" and the answer "5\n", each given back the newline that the cut took. An answer with a
// blank line inside would be split in two, its rest taken for a problem.
Sheet split(const std::string& text)
{
    Sheet sheet;
    // Tested on the whole text, since the loop accepts a last block that lacks its blank line. An
    // empty text fails here too, though it has no blocks.
    sheet.well_formed = text.ends_with("\n\n");
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = std::min(text.find("\n\n", at), text.size());
        const std::string block = text.substr(at, end - at);
        const std::size_t first = block.find('\n');
        // The && keeps a fault found in an earlier block. With no newline in the block, first is
        // npos and substr(0, first) takes all of it as the problem.
        sheet.well_formed = sheet.well_formed && first != std::string::npos;
        sheet.problems += block.substr(0, first) + "\n";
        if (first != std::string::npos)
            sheet.answers += block.substr(first + 1) + "\n";
        at = end + 2;
    }
    return sheet;
}

// Takes args by value, so the caller's list stays as it was and can be extended afresh for the
// next run.
std::vector<std::string> with(std::vector<std::string> args, const std::vector<std::string>& more)
{
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

// Looks at the very path the tests run, not at PATH: a Python installed elsewhere counts as none,
// and the JSON checks are left out.
bool have_python()
{
    return access("/usr/bin/python3", X_OK) == 0;
}

// JSON lines read by Python's own parser: each line's problem to standard output, its answer to
// standard error, and exit status 3 where a line has other keys than `keys`.
Result read_json_lines(const std::string& lines, const std::string& keys)
{
    // Both key lists are sorted before they are compared, so the order of keys in a line is free,
    // while an extra or missing one gives status 3. A line that is not JSON raises an exception,
    // which ends Python with status 1. The problem is given a newline because its JSON value has
    // none; the answer brings its own.
    const std::string script = "import json, sys\n"
                               "for line in sys.stdin:\n"
                               "    o = json.loads(line)\n"
                               "    if sorted(o) != sorted(sys.argv[1].split()): sys.exit(3)\n"
                               "    sys.stdout.write(o['problem'] + '\\n')\n"
                               "    sys.stderr.write(o.get('answer', ''))\n";
    // With -c, Python keeps "-c" itself in sys.argv[0], so keys arrives as sys.argv[1].
    return run("/usr/bin/python3", lines, {.args = {"-c", script, keys}});
}

// Adds nothing to its base but a suite name. The plain TEST of the same name is in a suite apart,
// since gtest puts AllPrograms/ before the name of this one.
class Worksheet : public testing::TestWithParam<ListedProgram> { };

} // namespace

// Holds three runs of one seed together: the problems alone, those problems answered by -b, and
// the worksheet. The worksheet cut apart must give back the other two byte for byte, so an answer
// under the wrong problem shows as well as a wrong answer.
TEST_P(Worksheet, EachProblemIsFollowedByTheAnswerThatBatchModePrints)
{
    const std::string name(GetParam().name);
    for (const std::vector<std::string>& options : {std::vector<std::string>{}, {"--small"}}) {
        SCOPED_TRACE(options.empty() ? "drawn anywhere" : "--small");
        const std::vector<std::string> generate = with({"--generate", "150", "--seed", "8"}, options);
        const Result problems = run(name, "", {.args = generate});
        ASSERT_EQ(problems.status, 0) << problems.err;
        const Result batch = run(name, problems.out, {.args = {"-b"}});
        EXPECT_EQ(batch.err, "");
        // Status 0 with nothing on standard error means that every problem drawn here has an
        // answer; problems that end in an error come only with --strict.
        ASSERT_EQ(batch.status, 0);

        const Result sheet = run(name, "", {.args = with(generate, {"--answers"})});
        EXPECT_EQ(sheet.err, "");
        EXPECT_EQ(sheet.status, 0);
        const Sheet split_sheet = split(sheet.out);
        EXPECT_TRUE(split_sheet.well_formed) << sheet.out;
        EXPECT_EQ(split_sheet.problems, problems.out);
        EXPECT_EQ(split_sheet.answers, batch.out);
        // -a is --answers.
        EXPECT_EQ(run(name, "", {.args = with(generate, {"-a"})}).out, sheet.out);

        // A continue and not GTEST_SKIP, which would leave the test before the --small pass had
        // compared its text.
        if (!have_python())
            continue;
        const Result json = run(name, "", {.args = with(generate, {"--answers", "--format", "json"})});
        EXPECT_EQ(json.status, 0) << json.err;
        // Newlines within an answer are escaped in JSON, so each raw newline ends one problem's
        // line, even where answers have several lines.
        EXPECT_EQ(static_cast<std::size_t>(std::count(json.out.begin(), json.out.end(), '\n')), 150u);
        const Result read = read_json_lines(json.out, "problem answer");
        EXPECT_EQ(read.status, 0) << read.err;
        EXPECT_EQ(read.out, problems.out);
        EXPECT_EQ(read.err, batch.out);
        // Without the answers, the problems alone.
        const Result bare =
            read_json_lines(run(name, "", {.args = with(generate, {"--format", "json"})}).out, "problem");
        // An answer printed without being asked for would be a key too many, and give status 3
        // here.
        EXPECT_EQ(bare.status, 0) << bare.err;
        EXPECT_EQ(bare.out, problems.out);
    }
}

// Expects literal text: the comparison with batch mode would still pass if the worksheet and batch
// mode changed in the same way.
TEST(Worksheet, ALayoutAPersonReadsAndTheSameWithoutTheNewOptions)
{
    // Answers of several lines stay in their block; the example first, as the help shows it.
    const Result sheet = run("temperature", "", {.args = {"--generate", "2", "--seed", "1", "--answers"}});
    EXPECT_EQ(sheet.status, 0);
    EXPECT_TRUE(sheet.out.starts_with("37\n98.60\n36.67\n\n")) << sheet.out;
    // The example, 31 3, and the first edge, a Monday on the last day, which is one Monday.
    expect_answer(run("monday", "", {.args = {"--generate", "2", "--answers", "--format", "json"}}),
        "{\"problem\":\"31 3\",\"answer\":\"5\\n\"}\n{\"problem\":\"0 0\",\"answer\":\"1\\n\"}\n");
    // The problems of a seed are those --generate made before these options: the README's.
    expect_answer(run("monday", "", {.args = {"--generate", "9", "--seed", "7"}}),
        "31 3\n0 0\n6 0\n7 0\n0 7\n0 8\n0 13\n134 84\n1526205820 1000000000\n");
}

namespace {

// Gives a program's edges as named tests on the words of one problem. The Small test wants each
// edge met by at least one of the 1000 problems of a seed. A program not listed here gets an empty
// list, which that test refuses, so a new program needs a branch of its own.
std::vector<Edge> small_edges_of(std::string_view program)
{
    // Tests each word as an integer. It does not suit the decimals of scale_gap, as std::stoll
    // would read "0.29" as 0. The edges below capture it by value because they are called after
    // this function has returned, when a reference to it would dangle.
    const auto any = [](const Numbers& numbers, auto test) {
        return std::ranges::any_of(numbers, [&](const std::string& n) { return test(std::stoll(n)); });
    };
    if (program == "triangle_area") {
        // Twice the signed area of the triangle: 0 0 4 0 0 3 gives 4 * 3 - 0 * 0 = 12, for an area
        // of 6. It is 0 when the corners lie on a line, and odd when the area is not a whole
        // number.
        const auto cross = [](const Numbers& c) {
            return (integer(c, 2) - integer(c, 0)) * (integer(c, 5) - integer(c, 1)) -
                (integer(c, 4) - integer(c, 0)) * (integer(c, 3) - integer(c, 1));
        };
        return {
            {"three different corners on a line",
                [=](const Numbers& c) { return cross(c) == 0 && (c[0] != c[2] || c[1] != c[3]); }},
            {"corners of -12 to 12 and an area of a half",
                [=](const Numbers& c) {
                    // llabs comes before the remainder because the sign depends on which way round
                    // the corners go, and a negative odd number has remainder -1, not 1.
                    return !any(c, [](long long v) { return std::llabs(v) > 12; }) && std::llabs(cross(c)) % 2 == 1;
                }},
        };
    }
    if (program == "segment_mirror" || program == "segment_rotate")
        return {
            {"a 0", [=](const Numbers& s) { return any(s, [](long long v) { return v == 0; }); }},
            {"a negative number", [=](const Numbers& s) { return any(s, [](long long v) { return v < 0; }); }},
        };
    // A move across 0 makes the product of old and new coordinate negative: -3 moved by 5 gives -3
    // * 2 = -6. A coordinate that starts or ends at 0 gives 0 and does not count as crossing.
    if (program == "point_move")
        return {
            {"a coordinate moved to 0",
                [](const Numbers& p) {
                    return integer(p, 0) + integer(p, 2) == 0 || integer(p, 1) + integer(p, 3) == 0;
                }},
            {"a coordinate moved across 0",
                [](const Numbers& p) { return integer(p, 0) * (integer(p, 0) + integer(p, 2)) < 0; }},
        };
    if (program == "pair_swap")
        return {
            {"the same number twice", [](const Numbers& p) { return p[0] == p[1]; }},
            {"a negative number", [=](const Numbers& p) { return any(p, [](long long v) { return v < 0; }); }},
        };
    // Two zeros at the end are asked for: 123400 % 100 is 0, while 123450 leaves 50. The last
    // entry accepts -99999 to -1.
    if (program == "digit_reverse")
        return {
            {"0", [](const Numbers& n) { return n[0] == "0"; }},
            {"six places with zeros at the end",
                [](const Numbers& n) { return std::llabs(integer(n, 0)) >= 100000 && integer(n, 0) % 100 == 0; }},
            {"fewer than six places, negative",
                [](const Numbers& n) { return integer(n, 0) < 0 && integer(n, 0) > -100000; }},
        };
    if (program == "temperature")
        // The freezing point, -40, where Celsius and Fahrenheit meet, and -17 and -18, whose
        // Fahrenheit values 1.4 and -0.4 are cut toward zero, not down.
        return {{"0", [](const Numbers& t) { return t[0] == "0"; }},
            {"-40", [](const Numbers& t) { return t[0] == "-40"; }},
            {"-17", [](const Numbers& t) { return t[0] == "-17"; }},
            {"-18", [](const Numbers& t) { return t[0] == "-18"; }}};
    if (program == "minutes_clock")
        return {
            {"1440, the turn of a day", [](const Numbers& m) { return m[0] == "1440"; }},
            {"1439", [](const Numbers& m) { return m[0] == "1439"; }},
            {"the turn of an hour", [](const Numbers& m) { return integer(m, 0) > 0 && integer(m, 0) % 60 == 0; }},
            {"the turn of a later day, or a minute either side",
                [](const Numbers& m) {
                    // The bound of 1441 leaves out the first turn of a day and the minute after
                    // it, so the first number to match is 2879, with remainder 1439, then 2880
                    // with 0 and 2881 with 1.
                    const long long minutes = integer(m, 0);
                    return minutes > 1441 && (minutes % 1440 <= 1 || minutes % 1440 == 1439);
                }},
        };
    if (program == "shopper") {
        // All the money in hundredths, where an item costs 106: 10 60 gives 1060, the price of ten
        // items, and 1 5 gives 105, a hundredth short of one. The first edge also asks for more
        // than 0, since 0 % 106 is 0 and would pass for whole items.
        const auto sum = [](const Numbers& m) { return 100 * integer(m, 0) + integer(m, 1); };
        return {
            {"the price of whole items exactly", [=](const Numbers& m) { return sum(m) > 0 && sum(m) % 106 == 0; }},
            {"a hundredth short of it", [=](const Numbers& m) { return sum(m) > 0 && sum(m) % 106 == 105; }},
            {"hundredths of 100 or more", [](const Numbers& m) { return integer(m, 1) >= 100; }},
            {"a sum below zero", [=](const Numbers& m) { return sum(m) < 0; }},
        };
    }
    if (program == "monday") {
        // Days from the given Monday to the last day, negative when the Monday comes later; the
        // last day is typed first, so 31 3 gives 28. In C++ the remainder takes the sign of the
        // dividend, so a remainder of 6 also means that days is not negative.
        const auto days = [](const Numbers& d) { return integer(d, 0) - integer(d, 1); };
        return {
            {"a Monday on the last day", [=](const Numbers& d) { return days(d) == 0; }},
            {"whole weeks before it", [=](const Numbers& d) { return days(d) > 0 && days(d) % 7 == 0; }},
            {"a day less than whole weeks", [=](const Numbers& d) { return days(d) % 7 == 6; }},
            {"a Monday a week or more after the last day",
                [=](const Numbers& d) { return days(d) <= -7 && days(d) >= -13; }},
        };
    }
    if (program == "scale_gap") {
        // Multiplies in float, as the program does: in double the product would not be rounded at
        // the same place, and the last edge is about that rounding.
        const auto product = [](const Numbers& p) {
            return static_cast<float>(integer(p, 0)) * std::strtof(p[1].c_str(), nullptr);
        };
        return {
            {"n of 0", [](const Numbers& p) { return integer(p, 0) == 0; }},
            {"a factor below zero", [](const Numbers& p) { return std::strtof(p[1].c_str(), nullptr) < 0; }},
            // As 100 0.29: the float nearest 0.29 is below it, and so is the product, 28.999998.
            {"a product one float short of a whole number",
                [=](const Numbers& p) {
                    const float s = product(p);
                    // The neighbour is taken on the side away from zero, because truncation goes
                    // toward zero. For 28.999998 it is 29: the program cuts the product to 28,
                    // where exact arithmetic gives 29. The product itself must not be whole, or
                    // nothing would be lost by cutting it.
                    const float next = std::nextafter(s, s < 0 ? -INFINITY : INFINITY);
                    return std::trunc(s) != s && std::trunc(next) == next && next != 0;
                }},
        };
    }
    // With a first hour one after the last, as in 5 4, last - first + 1 is exactly 0: the nearest
    // a span can be to holding an hour and still be empty.
    if (program == "chime_count")
        return {
            {"one hour alone", [](const Numbers& h) { return integer(h, 0) == integer(h, 1); }},
            {"a first hour just after the last", [](const Numbers& h) { return integer(h, 0) == integer(h, 1) + 1; }},
            {"hours of a day",
                [](const Numbers& h) {
                    return integer(h, 0) >= 0 && integer(h, 0) < integer(h, 1) && integer(h, 1) <= 24;
                }},
            {"negative hours", [](const Numbers& h) { return integer(h, 0) < 0 && integer(h, 1) > 0; }},
        };
    return {};
}

// Whether a problem's numbers are small: ints of at most `most` in magnitude, decimals typed
// with at most two places and no exponent, no larger.
bool small_problem(const Numbers& numbers, std::string_view kinds, long long most)
{
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        const std::string& n = numbers[i];
        // kinds has one letter for each number the program takes, and at() throws if a problem has
        // more words than that, where [] would read past the end.
        if (kinds.at(i) == 'i') {
            if (std::llabs(std::stoll(n)) > most)
                return false;
            continue;
        }
        // Places are counted in the text: "0.25" has 4 - 1 - 1 = 2 and passes, "0.125" has 3 and
        // does not. The test for npos is needed, since without it the subtraction would wrap and
        // "100" would count as having 3 places. The characters are tested before std::stod reads
        // the number, so an exponent is refused however small the value.
        const std::size_t point = n.find('.');
        if (n.find_first_not_of("-0123456789.") != std::string::npos ||
            (point != std::string::npos && n.size() - point - 1 > 2) ||
            std::fabs(std::stod(n)) > static_cast<double>(most))
            return false;
    }
    return true;
}

long long small_bound(std::string_view program)
{
    // Four digits, or digit_reverse's six places, which its exercise is about.
    return program == "digit_reverse" ? 999999 : 9999;
}

class Small : public testing::TestWithParam<ListedProgram> { };

} // namespace

// Size is asked of every problem, an edge of only one among the thousand, for each of three seeds.
// The failure messages give the problem's number and line, or the edge's description.
TEST_P(Small, ProblemsAreSmallAndStillAtTheExercisesEdges)
{
    const ListedProgram& program = GetParam();
    const std::vector<Edge> edges = small_edges_of(program.name);
    // With an empty list the loop over the edges would check nothing and pass.
    ASSERT_FALSE(edges.empty()) << "no edges listed for " << program.name;
    for (const char* seed : {"1", "2", "3"}) {
        SCOPED_TRACE(std::string("seed ") + seed);
        const Result generated = run(program.name, "", {.args = {"--generate", "1000", "--small", "--seed", seed}});
        ASSERT_EQ(generated.status, 0) << generated.err;
        std::vector<Numbers> problems;
        for (const std::string& line : lines_of(generated.out))
            problems.push_back(words_of(line));
        // Also makes sure that front() below has a line to return.
        ASSERT_EQ(problems.size(), 1000u);
        // The program's own example comes first whatever the seed, and as the loop below starts at
        // 0, it must be small as well.
        EXPECT_EQ(lines_of(generated.out).front(), program.input);
        for (std::size_t i = 0; i < problems.size(); ++i)
            EXPECT_TRUE(small_problem(problems[i], program.kinds, small_bound(program.name)))
                << "problem " << i + 1 << ": " << lines_of(generated.out)[i];
        for (const Edge& edge : edges)
            EXPECT_TRUE(std::ranges::any_of(problems, edge.is)) << edge.what;
        // Every one has an answer.
        EXPECT_EQ(run(program.name, generated.out, {.args = {"-b"}}).status, 0);
    }
}

// Makes each test once for every listed program. gtest wants the names that program_name returns
// to be unique and of letters, digits and underscores only.
INSTANTIATE_TEST_SUITE_P(AllPrograms, Worksheet, testing::ValuesIn(programs), program_name);
INSTANTIATE_TEST_SUITE_P(AllPrograms, Small, testing::ValuesIn(programs), program_name);

TEST(Small, ACheckGivesSmallProblemsOnlyAndSaysSo)
{
    // A candidate that writes down every problem it is given, and fails each, so that the
    // simpler problems of shrinking come too: one run at a time, in the order of the problems.
    char folder[] = "/tmp/worksheet-small-XXXXXX";
    // mkdtemp writes the name it chose over the X's, which is why folder is an array that can be
    // changed.
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string log = std::string(folder) + "/given";
    // sh -c takes the word after its script as $0, so the path of the log reaches cat without
    // being pasted into the script. The >> keeps what earlier runs wrote.
    const Result result = run("scale_gap", "",
        {.args = {"--check", "-n", "120", "--small", "--seed", "4", "-j", "1", "--", "sh", "-c",
             "cat >> \"$0\"; exit 1", log}});
    // The log is read before its folder is removed, and both are done before the next ASSERT,
    // which could leave the test early and the folder behind.
    const std::string given = contents_of(log);
    std::filesystem::remove_all(folder);
    EXPECT_EQ(result.status, 1);
    EXPECT_TRUE(result.out.starts_with("scale_gap --check: 120 problems, seed 4, --small\n")) << result.out;
    EXPECT_TRUE(result.out.ends_with("0 passed, 120 failed; to repeat this check: --seed 4 --small\n")) << result.out;
    const std::vector<std::string> lines = lines_of(given);
    // Besides showing that shrinking took place, this makes begin() + 120 below a valid position.
    ASSERT_GT(lines.size(), 120u) << "no problem of shrinking";
    const std::vector<std::string> generated =
        lines_of(run("scale_gap", "", {.args = {"--generate", "120", "--small", "--seed", "4"}}).out);
    // The check must go through its 120 problems before it tries simpler ones, so the log begins
    // with what --generate prints for the same seed and options. The lines after that come from
    // shrinking and need only be small.
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 120), generated);
    for (const std::string& line : lines)
        EXPECT_TRUE(small_problem(words_of(line), "if", 9999)) << line;
}

TEST(Generate, TellsTheSeedItDrewOnATerminalOnly)
{
    struct Told {
        std::vector<std::string> args;
        std::string again; // what the message names besides the seed, or "-" for no message
    };
    // The message must repeat --small, which changes the problems drawn, but not --answers or
    // --format, which change only how they are printed. A seed given by the user needs no telling.
    const std::vector<Told> cases = {
        {{"--generate", "4"}, ""},
        {{"--generate", "4", "--small", "--answers"}, " --small"},
        {{"--generate", "4", "--format", "json"}, ""},
        {{"--generate", "4", "--seed", "12"}, "-"},
    };
    for (const Told& told : cases) {
        SCOPED_TRACE(testing::PrintToString(told.args));
        PseudoTerminal tty;
        ASSERT_TRUE(tty.opened());
        const Result result = run("pair_swap", "", {.args = told.args, .stderr_fd = tty.terminal()});
        // Only now, since the program wrote to this descriptor during the run and run leaves it
        // open for the caller to close.
        tty.close_terminal();
        const std::string said = tty.written();
        EXPECT_EQ(result.status, 0);
        if (told.again == "-") {
            EXPECT_EQ(said, "");
            continue;
        }
        // A terminal ends the line with a carriage return too.
        const std::string lead = "pair_swap: --seed ";
        const std::string tail = told.again + " makes these problems again\r\n";
        ASSERT_TRUE(said.starts_with(lead) && said.ends_with(tail)) << said;
        // What is left between lead and tail is the seed. The assertion above has to come first:
        // on a shorter text the subtraction would wrap round.
        const std::string seed = said.substr(lead.size(), said.size() - lead.size() - tail.size());
        ASSERT_FALSE(seed.empty() || seed.find_first_not_of("0123456789") != std::string::npos) << said;
        // And it does.
        std::vector<std::string> again = told.args;
        // The other options are kept, so the second run must match the first in format as well as
        // in its problems.
        again.insert(again.end(), {"--seed", seed});
        EXPECT_EQ(run("pair_swap", "", {.args = again}).out, result.out);
    }
    // Where standard error is no terminal, as in a pipe, nothing is said.
    const Result piped = run("pair_swap", "", {.args = {"--generate", "4"}});
    EXPECT_EQ(piped.err, "");
    EXPECT_EQ(piped.status, 0);
}

namespace {

// The inputs of the report's blocks whose title ends so.
std::vector<std::string> inputs_after(const std::string& report, const std::string& title_end)
{
    std::vector<std::string> inputs;
    // The title has to end its line and the input has to follow on the next, so the same words
    // elsewhere in the report are not taken for a block.
    const std::string marker = title_end + "\n  input:    ";
    for (std::size_t at = report.find(marker); at != std::string::npos; at = report.find(marker, at + 1)) {
        // From ": no error\n  input:    1 2 3 4\n" this takes "1 2 3 4", without the newline,
        // which the caller puts back.
        const std::size_t start = at + marker.size();
        inputs.push_back(report.substr(start, report.find('\n', start) - start));
    }
    return inputs;
}

// The programs whose exercises have problems they answer with an error, a result out of range,
// as their descriptions say.
bool has_errors(std::string_view program)
{
    // A program not named here is held to the opposite: its strict report must count 0 problems
    // that expect an error, and the straight solution must pass.
    return program == "point_move" || program == "segment_mirror" || program == "temperature" ||
        program == "scale_gap" || program == "chime_count";
}

class Strict : public testing::TestWithParam<ListedProgram> { };

} // namespace

TEST_P(Strict, ASolutionStraightFromTheExerciseFailsWhereThisProgramHasNoAnswer)
{
    // Written from the steps in int and float, it answers where they overflow: caught there, and
    // only with --strict.
    const std::string name(GetParam().name);
    const std::string path = candidate("solutions/" + name);
    const Result strict = run(name, "", {.args = {"--check", "-n", "300", "--seed", "3", "--strict", path}});
    EXPECT_EQ(strict.err, "");
    if (!has_errors(name)) {
        EXPECT_EQ(strict.status, 0) << strict.out;
        EXPECT_TRUE(strict.out.starts_with(name + " --check: 300 problems, seed 3, --strict: 0 expect an error\n"))
            << strict.out;
        return;
    }
    EXPECT_EQ(strict.status, 1) << strict.out;
    EXPECT_NE(strict.out.find(": no error\n  input:    "), std::string::npos) << strict.out;
    EXPECT_NE(strict.out.find("  expected: an error: nonzero exit status and nothing on standard output\n"
                              "  received: exit status 0, and on standard output:\n            \""),
        std::string::npos)
        << strict.out;
    // This sentence may be broken over lines at any width, so it is looked for in the joined text,
    // while the block above is matched with its line breaks.
    EXPECT_NE(unfilled(strict.out)
                  .find("\nLikely mistake: it printed an answer where this program has none, a "
                        "result out of range: there a solution must fail, with a nonzero exit "
                        "status and nothing on standard output.\n"),
        std::string::npos)
        << strict.out;
    EXPECT_TRUE(strict.out.ends_with(" failed; to repeat this check: --seed 3 --strict\n")) << strict.out;
    // Every problem it was failed on is one this program has no answer for.
    const std::vector<std::string> inputs = inputs_after(strict.out, ": no error");
    // Without this, a report whose layout no longer matched the marker would give no inputs, and
    // the loop below would pass with nothing checked.
    ASSERT_FALSE(inputs.empty());
    for (const std::string& input : inputs)
        expect_error(run(name, input + "\n"), name, "result out of range");
}

INSTANTIATE_TEST_SUITE_P(AllPrograms, Strict, testing::ValuesIn(programs), program_name);

TEST(Strict, AnErrorIsANonzeroExitStatusWithNothingOnStandardOutput)
{
    struct Judged {
        std::string candidate;
        int status;
        std::vector<std::string> said; // in the report
    };
    const std::vector<Judged> cases = {
        // It checks the range in 64 bits, and says its error on standard error.
        {"strict/point_move_range_checked", 0, {"\n300 passed, 0 failed; to repeat this check: --seed 3 --strict\n"}},
        // It says it on standard output.
        {"strict/point_move_error_on_stdout", 1,
            {": output beside the error\n",
                "  expected: an error: nonzero exit status and nothing on standard output\n"
                "  received: exit status 1, and on standard output:\n"
                "            \"error: out of range\\n\"\n"}},
    };
    for (const Judged& each : cases) {
        SCOPED_TRACE(each.candidate);
        const Result result = run(
            "point_move", "", {.args = {"--check", "-n", "300", "--seed", "3", "--strict", candidate(each.candidate)}});
        EXPECT_EQ(result.status, each.status) << result.out;
        EXPECT_EQ(result.err, "");
        // As many problems as one in five, give or take, after the example.
        const std::string lead = "point_move --check: 300 problems, seed 3, --strict: ";
        ASSERT_TRUE(result.out.starts_with(lead)) << result.out;
        // stoi stops at the first character that is no digit, so "57 expect an error" gives 57.
        // One in five of 300 is 60, and the bounds lie 30 to either side; with the seed fixed, the
        // count does not change from run to run.
        const int erring = std::stoi(result.out.substr(lead.size()));
        EXPECT_GT(erring, 30);
        EXPECT_LT(erring, 90);
        for (const std::string& said : each.said)
            EXPECT_NE(result.out.find(said), std::string::npos) << said << "\n" << result.out;
    }
    // Without --strict, no problem expects an error.
    const Result plain = run("point_move", "",
        {.args = {"--check", "-n", "300", "--seed", "3", candidate("strict/point_move_error_on_stdout")}});
    // The candidate that failed above passes here: its answers are right, and only the way it
    // reports an error was held against it.
    EXPECT_EQ(plain.status, 0) << plain.out;
}

TEST(Strict, GradedAndInJson)
{
    const std::vector<std::string> solutions = {candidate("solutions/point_move"),
        candidate("strict/point_move_range_checked"), candidate("strict/point_move_error_on_stdout")};
    const Result graded =
        run("point_move", "", {.args = with({"--grade", "-n", "200", "--seed", "3", "--strict"}, solutions)});
    EXPECT_EQ(graded.status, 1) << graded.out;
    const std::vector<std::string> lines = lines_of(graded.out);
    ASSERT_EQ(lines.size(), 7u) << graded.out;
    EXPECT_TRUE(lines[0].starts_with("point_move --grade: 3 solutions, 200 problems each, seed 3, --strict: "))
        << lines[0];
    EXPECT_NE(lines[2].find("  FAIL  "), std::string::npos) << lines[2];
    EXPECT_NE(lines[2].find("; first: no error; simplest: "), std::string::npos) << lines[2];
    EXPECT_NE(lines[2].find("; likely: it printed an answer where this program has none, a result out of range"),
        std::string::npos)
        << lines[2];
    EXPECT_NE(lines[3].find("  pass  200 passed, 0 failed"), std::string::npos) << lines[3];
    EXPECT_NE(lines[4].find("; first: output beside the error; simplest: "), std::string::npos) << lines[4];
    EXPECT_EQ(lines[6], "1 passed, 2 failed; to repeat this grading: --seed 3 --strict");

    // GTEST_SKIP leaves the test here, so the checks of the text report come first and are made
    // without Python too.
    if (!have_python())
        GTEST_SKIP() << "python3 is not installed";
    // Each failure shown of the straight solution expects an error, which JSON says as such.
    const std::string script = "import json, sys\n"
                               "d = json.load(sys.stdin)\n"
                               "assert d['strict'] is True and d['errors_expected'] > 0, d\n"
                               "f = d['solutions'][0]['failures'] + d['solutions'][0]['simplest']\n"
                               "assert f, d\n"
                               "for one in f:\n"
                               "    assert one['expected_error'] is True and one['expected'] == '', one\n"
                               "    assert one['kind'] == 'not_an_error' and one['verdict'] == 'no error', one\n"
                               "    assert one['received'] != '', one\n";
    const Result json = run("point_move", "",
        {.args = {"--check", "-n", "200", "--seed", "3", "--strict", "--format", "json", solutions[0]}});
    EXPECT_EQ(json.status, 1);
    // The script refuses an empty list of failures before looping over it. A failed assert ends
    // Python with status 1 and puts the offending part on standard error, which the next check
    // shows.
    const Result read = run("/usr/bin/python3", json.out, {.args = {"-c", script}});
    EXPECT_EQ(read.status, 0) << read.err;
    // Without --strict and --small, the document has none of their keys.
    const std::string none = "import json, sys\n"
                             "d = json.load(sys.stdin)\n"
                             "assert 'strict' not in d and 'small' not in d, d\n";
    const Result plain =
        run("point_move", "", {.args = {"--check", "-n", "50", "--seed", "3", "--format", "json", solutions[0]}});
    EXPECT_EQ(run("/usr/bin/python3", plain.out, {.args = {"-c", none}}).status, 0) << plain.out;
}
