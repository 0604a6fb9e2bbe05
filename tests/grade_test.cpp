#include "tests/candidates.h"
#include "tests/run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <cstdlib>

// --grade: a class's solutions of pair_swap, in C, Python and JavaScript, some right, one that
// crashes, one that hangs and one that is not there, graded on the same problems; and the
// reports in JSON and JUnit XML, read back with Python's own parsers.

namespace {

std::string source(const std::string& path)
{
    return std::string(CHECK_SOURCE_DIR) + "/" + path;
}

// A folder of solutions as a teacher collects them, removed at the end: a right one in C, and
// either one that crashes, one that hangs and one that is not there, or right ones in Python and
// JavaScript where their interpreters are here. (An interpreter may take far longer to start on a
// loaded machine than the fraction of a second a hanging solution is given.)
class Class {
public:
    explicit Class(bool interpreted)
    {
        char folder[] = "/tmp/grade-XXXXXX";
        if (mkdtemp(folder) != nullptr)
            folder_ = folder;
        namespace fs = std::filesystem;
        fs::copy_file(candidate("solutions/pair_swap"), folder_ + "/alice");
        names_ = {"alice"};
        if (!interpreted) {
            fs::copy_file(candidate("mistakes/pair_swap_crash_on_zero"), folder_ + "/dave");
            std::ofstream(folder_ + "/erin.sh") << "read a b\nwhile :; do :; done\n";
            names_.insert(names_.end(), {"dave", "erin.sh", "frank"});
            return;
        }
        // Each beside the module it takes.
        if (on_path("python3")) {
            fs::copy_file(source("python/pair_swap.py"), folder_ + "/bob.py");
            fs::copy_file(source("python/single.py"), folder_ + "/single.py");
            names_.emplace_back("bob.py");
        }
        if (on_path("node")) {
            fs::copy_file(source("javascript/pair_swap.js"), folder_ + "/carol.js");
            fs::copy_file(source("javascript/single.js"), folder_ + "/single.js");
            names_.emplace_back("carol.js");
        }
    }
    ~Class() { std::filesystem::remove_all(folder_); }
    Class(const Class&) = delete;
    Class& operator=(const Class&) = delete;

    const std::string& folder() const { return folder_; }
    // The solutions' paths, in the order graded, and how many of them are right.
    std::vector<std::string> paths() const
    {
        std::vector<std::string> paths;
        for (const std::string& name : names_)
            paths.push_back(folder_ + "/" + name);
        return paths;
    }
    std::size_t right() const
    {
        return static_cast<std::size_t>(std::ranges::count_if(names_,
            [](const std::string& name) { return name == "alice" || name.ends_with(".py") || name.ends_with(".js"); }));
    }

private:
    std::string folder_;
    std::vector<std::string> names_;
};

Result grade(const Class& solutions, std::vector<std::string> options)
{
    std::vector<std::string> args = {"--grade", "-n", "20", "--seed", "3", "--timeout", "0.3"};
    args.insert(args.end(), options.begin(), options.end());
    for (const std::string& path : solutions.paths())
        args.push_back(path);
    return run("pair_swap", "", {.args = args});
}

// The summary's line of a solution.
std::string line_of(const std::string& summary, const std::string& path)
{
    const std::size_t start = summary.find("\n  " + path + " ");
    if (start == std::string::npos)
        return "";
    return summary.substr(start + 1, summary.find('\n', start + 1) - start - 1);
}

} // namespace

TEST(Grade, SaysForEachSolutionWhetherItPassedAndWhyNot)
{
    const Class solutions(false);
    const Result result = grade(solutions, {"-j", "4"});
    EXPECT_EQ(result.status, 1) << result.out;
    EXPECT_EQ(result.err, "");
    const std::string& summary = result.out;
    const std::string& dir = solutions.folder();
    EXPECT_EQ(summary.rfind("pair_swap --grade: " + std::to_string(solutions.paths().size()) +
                      " solutions, 20 problems each, seed 3\n\n",
                  0),
        0u)
        << summary;
    for (const std::string& path : solutions.paths()) {
        SCOPED_TRACE(path);
        const std::string line = line_of(summary, path);
        if (path.ends_with("/alice") || path.ends_with(".py") || path.ends_with(".js"))
            EXPECT_NE(line.find("  pass  20 passed, 0 failed"), std::string::npos) << summary;
        else
            EXPECT_NE(line.find("  FAIL  "), std::string::npos) << summary;
    }
    // The crash is shrunk to the smallest problem that crashes it, both numbers zero.
    EXPECT_NE(line_of(summary, dir + "/dave").find("; first: killed by SIGSEGV; simplest: 0 0"), std::string::npos)
        << summary;
    EXPECT_NE(line_of(summary, dir + "/erin.sh").find("; first: timed out after 0.3 s"), std::string::npos) << summary;
    EXPECT_NE(
        line_of(summary, dir + "/frank").find("FAIL  cannot run \"" + dir + "/frank\": No such file or directory"),
        std::string::npos)
        << summary;
    EXPECT_TRUE(summary.ends_with(
        "\n\n" + std::to_string(solutions.right()) + " passed, 3 failed; to repeat this grading: --seed 3\n"))
        << summary;

    // The same whatever -j, the runs of all the solutions sharing it. (Two at once, not one: the
    // hanging solution's runs and shrinking take some 8 s of the processor, far more on a loaded
    // machine, which one at a time would wait for in turn.)
    EXPECT_EQ(grade(solutions, {"-j", "2"}).out, summary);
}

TEST(Grade, RunsAScriptByTheInterpreterItsNameNames)
{
    // Neither bob.py nor carol.js may be run as a program: python3 and node run them.
    const Class solutions(true);
    const Result result = grade(solutions, {"--timeout", "10"});
    EXPECT_EQ(result.status, 0) << result.out;
    for (const std::string& path : solutions.paths())
        EXPECT_NE(line_of(result.out, path).find("  pass  20 passed, 0 failed"), std::string::npos) << result.out;
    EXPECT_TRUE(result.out.ends_with(
        "\n\n" + std::to_string(solutions.right()) + " passed, 0 failed; to repeat this grading: --seed 3\n"))
        << result.out;
}

TEST(Grade, WritesEachReportAsCheckWritesIt)
{
    const Class solutions(false);
    const std::string reports = solutions.folder() + "/reports";
    const Result result = grade(solutions, {"--reports", reports});
    EXPECT_EQ(result.status, 1) << result.out;
    for (const std::string name : {"alice", "dave"}) {
        SCOPED_TRACE(name);
        const std::string written = contents_of(std::string(reports).append("/").append(name).append(".txt"));
        const Result checked = run("pair_swap", "",
            {.args = {"--check", "-n", "20", "--seed", "3", "--timeout", "0.3", solutions.folder() + "/" + name}});
        EXPECT_EQ(written, checked.out);
    }
    // One that could not be started has a report that says why.
    const std::string said = contents_of(reports + "/frank.txt");
    EXPECT_NE(said.find("\ncannot run \""), std::string::npos) << said;
}

TEST(Grade, NoSolutionReachesTheRunsOfAnother)
{
    // Between two right solutions that start processes of their own, one that answers and then
    // kills every process it may, or leaves hundreds behind it, as many as its user may have:
    // neither reaches the runs of the others, four at once. As a user of its own, with room for
    // a hundred processes.
    struct Hostile {
        std::string what;
        std::string script;
    };
    const Hostile hostiles[] = {
        {"kills every process it may", "kill -9 -1\n"},
        {"leaves processes behind", "i=0\nwhile [ $i -lt 150 ]; do (sleep 9 &); i=$((i + 1)); done\n"},
    };
    const TemporaryFolder folder;
    ASSERT_FALSE(folder.path().empty());
    const std::string checker = program_path("pair_swap");
    const std::string right = "#!/bin/sh\nread a b\necho \"$b $a\" | cat\n";
    std::filesystem::permissions(folder.path(), std::filesystem::perms::all);
    folder.script("first", right, std::filesystem::perms::all);
    folder.script("last", right, std::filesystem::perms::all);
    if (!can_run_as_user_of_its_own({checker, folder / "first"}) || !on_path("prlimit"))
        GTEST_SKIP() << "takes root, setpriv and prlimit, and a build another user may run";
    const std::string grading = "cd '" + folder.path() + "' && prlimit --nproc=100 -- '" + checker +
        "' --grade -n 12 --seed 2 -j 4 ./first ./hostile ./last";
    for (const Hostile& hostile : hostiles) {
        SCOPED_TRACE(hostile.what);
        folder.script("hostile", "#!/bin/sh\nread a b\necho \"$b $a\"\n" + hostile.script, std::filesystem::perms::all);
        const Result result = run_as_user_of_its_own(grading);
        EXPECT_NE(result.out.find("\n  ./first    pass  12 passed, 0 failed\n"), std::string::npos) << result.out;
        EXPECT_NE(result.out.find("\n  ./last     pass  12 passed, 0 failed\n"), std::string::npos) << result.out;
    }
}

TEST(Grade, ASolutionNamedWithoutAFolderIsTheFileHere)
{
    // A file of the folder graded in, not a command found on PATH (last is one on most systems),
    // and a name that begins with a dash is no option to the interpreter that runs it.
    const TemporaryFolder folder;
    ASSERT_FALSE(folder.path().empty());
    folder.script("last", "#!/bin/sh\nread a b\necho \"$b $a\"\n");
    folder.script("-dash.sh", "read a b\necho \"$b $a\"\n", std::filesystem::perms::owner_read);
    const Result result = run("/bin/sh", "",
        {.args = {"-c",
             "cd '" + folder.path() + "' && '" + program_path("pair_swap") +
                 "' --grade -n 5 --seed 1 --format json -- last -dash.sh"}});
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.status, 0) << result.out;
    EXPECT_NE(result.out.find(R"("name":"last","command":["./last"],"verdict":"pass")"), std::string::npos)
        << result.out;
    EXPECT_NE(result.out.find(R"("name":"-dash.sh","command":["sh","./-dash.sh"],"verdict":"pass")"), std::string::npos)
        << result.out;
}

TEST(Grade, GivesEverySolutionTheSameProblemsWithoutASeed)
{
    // Two copies of a solution that notes each problem it is given, in a file named after it.
    const TemporaryFolder folder;
    ASSERT_FALSE(folder.path().empty());
    for (const char* const name : {"a", "b"})
        folder.script(name, "#!/bin/sh\nread a b\necho \"$a $b\" >> \"$0.seen\"\necho \"$b $a\"\n");
    const Result result =
        run("pair_swap", "", {.args = {"--grade", "-n", "30", "-j", "1", folder / "a", folder / "b"}});
    EXPECT_EQ(result.status, 0) << result.out;
    const std::vector<std::string> seen_by_a = lines_of(contents_of(folder / "a.seen"));
    EXPECT_EQ(seen_by_a.size(), 30u);
    EXPECT_EQ(seen_by_a, lines_of(contents_of(folder / "b.seen")));
}

TEST(Grade, SaysWhereAReportCannotBeWrittenAndGradesAllTheSame)
{
    const TemporaryFolder folder;
    ASSERT_FALSE(folder.path().empty());
    const std::string solution = candidate("solutions/pair_swap");
    // A folder for the reports that is a file: said before any run, as a bad argument.
    std::ofstream(folder / "file") << "";
    const Result not_a_folder =
        run("pair_swap", "", {.args = {"--grade", "-n", "5", "--seed", "1", "--reports", folder / "file", solution}});
    EXPECT_EQ(not_a_folder.status, 2);
    EXPECT_EQ(not_a_folder.out, "");
    EXPECT_EQ(not_a_folder.err, "pair_swap: cannot write reports into \"" + folder / "file" + "\": Not a directory\n");
    // A solution whose name leaves no room for ".txt": its report is said not written, the
    // others are, and so is the summary; the status says a write failed.
    const std::string long_name = folder / std::string(253, 'L');
    std::filesystem::copy_file(solution, long_name);
    const Result too_long = run("pair_swap", "",
        {.args = {"--grade", "-n", "5", "--seed", "1", "--reports", folder / "reports", solution, long_name}});
    EXPECT_EQ(too_long.status, 1);
    EXPECT_NE(too_long.out.find("\n2 passed, 0 failed; to repeat this grading: --seed 1\n"), std::string::npos)
        << too_long.out;
    EXPECT_NE(too_long.err.find(std::string(253, 'L') + ".txt\": File name too long\n"), std::string::npos)
        << too_long.err;
    EXPECT_TRUE(std::filesystem::exists(folder / "reports/pair_swap.txt"));
}

TEST(Grade, EndsWithStatus2WhereNoSolutionCanStart)
{
    const Result result = run("pair_swap", "", {.args = {"--grade", "-n", "5", "/nonexistent/a", "/nonexistent/b"}});
    EXPECT_EQ(result.status, 2) << result.out;
    EXPECT_NE(result.out.find("/nonexistent/b  FAIL  cannot run \"/nonexistent/b\": No such file or directory\n"),
        std::string::npos)
        << result.out;
    EXPECT_NE(result.out.find("\n0 passed, 2 failed;"), std::string::npos) << result.out;
    // One alone is a solution of the grading all the same, not a command of --check.
    const Result alone = run("pair_swap", "", {.args = {"--grade", "-n", "5", "/nonexistent/a"}});
    EXPECT_EQ(alone.status, 2) << alone.out;
    EXPECT_EQ(alone.err, "");
    EXPECT_NE(alone.out.find("\n  /nonexistent/a  FAIL  cannot run \"/nonexistent/a\": No such file or directory\n\n"
                             "0 passed, 1 failed;"),
        std::string::npos)
        << alone.out;
}

TEST(Grade, NamesItselfOnTheProgressLineOfOneSolution)
{
    // The line on a terminal says which mode is at work, however many solutions it grades.
    PseudoTerminal tty;
    ASSERT_TRUE(tty.opened());
    const Result result = run("pair_swap", "",
        {.args = {"--grade", "-n", "20", "--seed", "3", candidate("solutions/pair_swap")},
            .stderr_fd = tty.terminal()});
    tty.close_terminal();
    const std::string said = tty.written();
    EXPECT_EQ(result.status, 0) << result.out;
    EXPECT_NE(said.find("pair_swap --grade: 1 of 20"), std::string::npos) << said;
    EXPECT_EQ(said.find("--check"), std::string::npos) << said;
}

TEST(Grade, LeavesOutASolutionThatCannotStartWhereverItComes)
{
    // The last tasks of a grading are those of its last solution: one at a time, with that one
    // missing, there is no run to wait for at the end.
    const std::string solution = candidate("solutions/pair_swap");
    for (const std::string jobs : {"1", "3"}) {
        SCOPED_TRACE(jobs);
        const Result result =
            run("pair_swap", "", {.args = {"--grade", "-n", "5", "-j", jobs, solution, "/nonexistent/x"}});
        EXPECT_EQ(result.status, 1) << result.out;
        EXPECT_NE(result.out.find("\n  " + solution + "  pass  5 passed, 0 failed\n"), std::string::npos) << result.out;
        EXPECT_NE(
            result.out.find("FAIL  cannot run \"/nonexistent/x\": No such file or directory\n"), std::string::npos)
            << result.out;
    }
}

TEST(Grade, ReportsInJsonAndJunitAgreeWithTheSummary)
{
    if (!on_path("python3"))
        GTEST_SKIP() << "python3 is not installed: the JSON and XML are not parsed here";
    const Class solutions(false);
    const std::string summary = grade(solutions, {}).out;
    const std::string json = solutions.folder() + "/report.json";
    const std::string junit = solutions.folder() + "/report.xml";
    std::ofstream(json) << grade(solutions, {"--format", "json"}).out;
    std::ofstream(junit) << grade(solutions, {"--format", "junit"}).out;
    std::ofstream(solutions.folder() + "/summary.txt") << summary;
    // Every solution's verdict and counts, read from each, must be those of the summary's line.
    const std::string script = R"(
import json, sys, xml.etree.ElementTree as tree
folder = sys.argv[1]
summary = open(folder + '/summary.txt').read().split('\n')[2:-3]
document = json.load(open(folder + '/report.json'))
assert document['version'] == 1 and document['mode'] == 'grade', document
assert document['program'] == 'pair_swap' and document['seed'] == 3 and document['problems'] == 20
suites = tree.parse(folder + '/report.xml').getroot().findall('testsuite')
assert len(document['solutions']) == len(summary) == len(suites)
for solution, line, suite in zip(document['solutions'], summary, suites):
    words = line.split()
    assert words[0] == solution['name'] == suite.get('name'), (words, solution['name'])
    verdict = {'pass': 'pass', 'fail': 'FAIL', 'cannot run': 'FAIL'}[solution['verdict']]
    assert words[1] == verdict, (line, solution['verdict'])
    if solution['verdict'] == 'cannot run':
        assert line.endswith(solution['cannot_run']) and suite.get('errors') == '1', line
        continue
    assert words[2:6] == [str(solution['passed']), 'passed,', str(solution['failed']), 'failed' + (';' if solution['failed'] else '')], line
    assert (suite.get('failures') == '0') == (solution['failed'] == 0), suite.attrib
    properties = {p.get('name'): p.get('value') for p in suite.iter('property')}
    assert properties['passed'] == str(solution['passed']) and properties['seed'] == '3', properties
    if solution['failed']:
        first = solution['failures'][0]
        assert ('first: ' + first['verdict'] + ';') in line, (line, first)
        assert first['expected'] and first['input']
)";
    std::ofstream(solutions.folder() + "/agree.py") << script;
    const Result checked =
        run("/usr/bin/env", "", {.args = {"python3", solutions.folder() + "/agree.py", solutions.folder()}});
    EXPECT_EQ(checked.status, 0) << checked.err;
}

TEST(Grade, ReportsKeepEveryByteAParserCanRead)
{
    if (!on_path("python3"))
        GTEST_SKIP() << "python3 is not installed: the JSON and XML are not parsed here";
    // Output with an escape sequence, XML's own characters, a NUL and a byte that is no UTF-8.
    const std::string printing = R"(printf '\033[31m<&"\000\377\n'; read a b)";
    char folder[] = "/tmp/grade-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string dir = folder;
    for (const std::string format : {"json", "junit"}) {
        const Result result = run("pair_swap", "",
            {.args = {"--check", "-n", "2", "--seed", "1", "--format", format, "--", "sh", "-c", printing}});
        EXPECT_EQ(result.status, 1);
        std::ofstream(dir + "/report." += format) << result.out;
    }
    const std::string script = R"(
import json, sys, xml.etree.ElementTree as tree
folder = sys.argv[1]
solution = json.load(open(folder + '/report.json'))['solutions'][0]
assert solution['failures'][0]['received'] == '\x1b[31m<&"\x00\xff\n', solution['failures'][0]
failures = [f.text for f in tree.parse(folder + '/report.junit').getroot().iter('failure')]
assert any('<&' in text and '\\x1b' in text for text in failures), failures
)";
    std::ofstream(dir + "/read.py") << script;
    const Result checked = run("/usr/bin/env", "", {.args = {"python3", dir + "/read.py", dir}});
    EXPECT_EQ(checked.status, 0) << checked.err;
    std::filesystem::remove_all(dir);
}

TEST(Grade, JunitKeepsASolutionsNameWithANewlineATabOrACarriageReturn)
{
    if (!on_path("python3"))
        GTEST_SKIP() << "python3 is not installed: the XML is not parsed here";
    // As they are in an attribute, a parser would read each of them as a blank.
    char folder[] = "/tmp/grade-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string dir = folder;
    const std::string solution = dir + "/new\nline\ttab\rreturn";
    std::filesystem::copy_file(candidate("solutions/pair_swap"), solution);
    const Result result =
        run("pair_swap", "", {.args = {"--grade", "-n", "5", "--seed", "1", "--format", "junit", solution}});
    EXPECT_EQ(result.status, 0) << result.out << result.err;
    std::ofstream(dir + "/report.xml") << result.out;
    const std::string script = R"(
import sys, xml.etree.ElementTree as tree
suites = tree.parse(sys.argv[1] + '/report.xml').getroot().findall('testsuite')
assert [suite.get('name') for suite in suites] == [sys.argv[2]], [suite.get('name') for suite in suites]
)";
    std::ofstream(dir + "/read.py") << script;
    const Result checked = run("/usr/bin/env", "", {.args = {"python3", dir + "/read.py", dir, solution}});
    EXPECT_EQ(checked.status, 0) << checked.err;
    std::filesystem::remove_all(dir);
}

TEST(Check, QuietWritesOnlyTheLastLine)
{
    const Result result = run("pair_swap", "",
        {.args = {"--check", "-q", "-n", "20", "--seed", "3", candidate("mistakes/pair_swap_crash_on_zero")}});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out.find('\n'), result.out.size() - 1) << result.out;
    EXPECT_TRUE(result.out.ends_with(" failed; to repeat this check: --seed 3\n")) << result.out;
}

TEST(Check, SaysWhenTheCommandsArgumentsAreSolutionsToo)
{
    // students/* after --check: the first solution is the command, the others its arguments.
    const std::string solution = candidate("solutions/pair_swap");
    const Result slip = run("pair_swap", "", {.args = {"--check", "-n", "3", solution, solution}});
    EXPECT_EQ(slip.err,
        "pair_swap: note: the programs after \"" + solution +
            "\" go to it as its arguments, and only it is checked; --grade checks each of several solutions\n");
    EXPECT_EQ(slip.status, 0);
    // A command that takes a program, or none, is no such slip.
    for (const std::vector<std::string>& command :
        {std::vector<std::string>{"/usr/bin/env", solution}, {solution, "-x"}}) {
        const Result result = run("pair_swap", "", {.args = {"--check", "-n", "3", "--", command[0], command[1]}});
        EXPECT_EQ(result.err.find("note:"), std::string::npos) << result.err;
    }
}
