#include "tests/candidates.h"
#include "tests/run.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <sched.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

// --check as a judge of code nobody has read: every run is contained, timed by the processor time
// it takes, kept from the checker's terminal and limited, and nothing a run starts outlives the
// check, however the check ends. The candidates are in tests/check/hostile.

namespace {

// A copy of a candidate under a path of its own, so that its processes, counted by their command
// line, are this test's alone.
class OwnCopy {
public:
    explicit OwnCopy(std::string_view of)
    {
        char folder[] = "/tmp/judge-XXXXXX";
        if (mkdtemp(folder) != nullptr)
            folder_ = folder;
        path_ = folder_ + "/" + std::filesystem::path(of).filename().string();
        std::filesystem::copy_file(candidate(of), path_);
    }
    ~OwnCopy() { std::filesystem::remove_all(folder_); }
    OwnCopy(const OwnCopy&) = delete;
    OwnCopy& operator=(const OwnCopy&) = delete;

    const std::string& path() const { return path_; }

private:
    std::string folder_;
    std::string path_;
};

// Waits until `done` holds, for at most `patience`; whether it did.
template <typename Done>
bool eventually(Done done, std::chrono::milliseconds patience = std::chrono::seconds(20))
{
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

// Whether this system lets the checker make a PID namespace for its runs, as root or with user
// namespaces: only then does nothing outlive a checker killed by SIGKILL.
bool pid_namespaces_allowed()
{
    const pid_t child = fork();
    if (child == 0)
        _exit(unshare(CLONE_NEWPID) == 0 || unshare(CLONE_NEWUSER | CLONE_NEWPID) == 0 ? 0 : 1);
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The first processor this process may run on.
int a_processor()
{
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    sched_getaffinity(0, sizeof allowed, &allowed);
    for (std::size_t cpu = 0; cpu < CPU_SETSIZE; ++cpu)
        if (CPU_ISSET(cpu, &allowed))
            return static_cast<int>(cpu);
    return 0;
}

// Processes that keep one processor busy for as long as they live, as other work on a loaded
// machine does: each in a session of its own, as the scheduler shares a processor between
// sessions first.
class Busy {
public:
    Busy(int processor, int count)
    {
        for (int i = 0; i < count; ++i) {
            const pid_t child = fork();
            if (child == 0) {
                setsid();
                cpu_set_t one;
                CPU_ZERO(&one);
                CPU_SET(static_cast<std::size_t>(processor), &one);
                sched_setaffinity(0, sizeof one, &one);
                volatile unsigned long spin = 0;
                for (;;)
                    spin = spin + 1;
            }
            children_.push_back(child);
        }
    }
    ~Busy()
    {
        for (const pid_t child : children_) {
            kill(child, SIGKILL);
            waitpid(child, nullptr, 0);
        }
    }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;

private:
    std::vector<pid_t> children_;
};

} // namespace

TEST(Judge, ARunThatEndedInTimeIsJudgedByWhatItPrintedHoweverLateTheCheckerLooks)
{
    // Runs of 0.2 s are going when the checker is stopped for 3 s, as Ctrl-Z and fg stop it.
    Coprocess checker("pair_swap",
        {"--check", "-n", "24", "-j", "8", "--timeout", "1", "--", "sh", "-c", "sleep 0.2; read a b; echo \"$b $a\""});
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    checker.signal(SIGSTOP);
    std::this_thread::sleep_for(std::chrono::seconds(3));
    checker.signal(SIGCONT);
    const Result result = checker.finish();
    EXPECT_EQ(result.status, 0) << result.out;
    EXPECT_NE(result.out.find("\n24 passed, 0 failed"), std::string::npos) << result.out;
}

TEST(Judge, ARunIsTimedByItsProcessorTimeWhateverRunsAtOnce)
{
    // A correct candidate that needs 0.4 s of the processor, with 1 s allowed, on one processor:
    // one at a time, and four at once, where each waits for the others.
    const std::string processor = std::to_string(a_processor());
    for (const std::string jobs : {"1", "4"}) {
        SCOPED_TRACE(jobs);
        const Result result = run("/usr/bin/taskset", "",
            {.args = {"-c", processor, program_path("pair_swap"), "--check", "-n", "8", "-j", jobs, "--timeout", "1",
                 "--", candidate("hostile/pair_swap_busy"), "400"}});
        EXPECT_EQ(result.status, 0) << result.out;
        EXPECT_NE(result.out.find("\n8 passed, 0 failed"), std::string::npos) << result.out;
    }
}

TEST(Judge, ARunIsTimedByItsProcessorTimeWhateverElseTheMachineRuns)
{
    // The same, with 0.5 s allowed, where eight other processes want the one processor too: a
    // run of 0.2 s of the processor takes about 1.8 s, longer than its wall time (1.5 s), all of
    // it but 0.2 s waiting for the processor.
    const int processor = a_processor();
    const Busy others(processor, 8);
    const Result result = run("/usr/bin/taskset", "",
        {.args = {"-c", std::to_string(processor), program_path("pair_swap"), "--check", "-n", "3", "-j", "1",
             "--timeout", "0.5", "--", candidate("hostile/pair_swap_busy"), "200"}});
    EXPECT_EQ(result.status, 0) << result.out;
    EXPECT_NE(result.out.find("\n3 passed, 0 failed"), std::string::npos) << result.out;
}

TEST(Judge, ARunPastAWholeSecondOfTheProcessorIsTimedOut)
{
    // At a whole second the kernel's own limit ends a run by SIGXCPU about when the checker
    // would: either way it has timed out. Several at once, as the race went either way.
    const Result result = run("pair_swap", "",
        {.args = {"--check", "-n", "6", "--seed", "2", "-j", "6", "--timeout", "1", "--",
             candidate("hostile/pair_swap_busy"), "1500"}});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out.find("SIGXCPU"), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("problem 1: timed out after 1 s\n"), std::string::npos) << result.out;
}

TEST(Judge, ARunThatRaisesSigxcpuItselfIsKilledByIt)
{
    // Long before its processor time is up, by the default limit and by whole seconds and less:
    // not the kernel's limit, but a signal as any other.
    const std::vector<std::vector<std::string>> timeouts = {{}, {"--timeout", "1"}, {"--timeout", "0.5"}};
    for (const std::vector<std::string>& timeout : timeouts) {
        SCOPED_TRACE(timeout.empty() ? "2" : timeout[1]);
        std::vector<std::string> args = {"--check", "-n", "4", "-j", "4"};
        args.insert(args.end(), timeout.begin(), timeout.end());
        args.insert(args.end(), {"--", "sh", "-c", "kill -XCPU $$"});
        const Result result = run("pair_swap", "", {.args = args});
        EXPECT_EQ(result.status, 1);
        EXPECT_NE(result.out.find("problem 1: killed by SIGXCPU\n"), std::string::npos) << result.out;
        EXPECT_EQ(result.out.find("timed out"), std::string::npos) << result.out;
    }
}

TEST(Judge, NothingARunStartsOutlivesACheckThatEnds)
{
    // Each run leaves three processes, in a session, a process group and a daemon of their own.
    const OwnCopy leaver("hostile/pair_swap_leaves_children");
    const Result result = run("pair_swap", "", {.args = {"--check", "-n", "10", "-j", "4", leaver.path()}});
    EXPECT_EQ(result.status, 0) << result.out << result.err;
    EXPECT_EQ(processes_running(leaver.path()), 0);
}

TEST(Judge, NothingARunStartsOutlivesACheckEndedByASignal)
{
    const bool namespaces = pid_namespaces_allowed();
    for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGUSR1, SIGALRM, SIGKILL}) {
        SCOPED_TRACE(signal);
        const OwnCopy leaver("hostile/pair_swap_leaves_children");
        Coprocess checker("pair_swap", {"--check", "-n", "50", "-j", "4", "--timeout", "30", leaver.path(), "hang"});
        // Runs are going, each with its three children.
        ASSERT_TRUE(eventually([&] { return processes_running(leaver.path()) >= 8; }));
        checker.signal(signal);
        const Result result = checker.finish();
        EXPECT_EQ(result.status, 128 + signal);
        if (signal != SIGKILL) {
            EXPECT_EQ(result.err, "pair_swap: interrupted; every run of the command has been stopped\n");
        }
        if (signal == SIGKILL && !namespaces) {
            // Without a namespace of their own, the runs die with the checker (PR_SET_PDEATHSIG),
            // but what they started lives on, as the manual says.
            continue;
        }
        EXPECT_TRUE(eventually([&] { return processes_running(leaver.path()) == 0; }, std::chrono::seconds(5)))
            << processes_running(leaver.path()) << " left";
    }
}

TEST(Judge, ARunHasNoTerminalEvenWhenTheCheckerHasOne)
{
    // The checker in a session of its own whose controlling terminal is a new pseudo-terminal.
    const PseudoTerminal tty;
    ASSERT_TRUE(tty.opened());
    const Result result = run("/usr/bin/setsid", "",
        {.args = {"--ctty", program_path("pair_swap"), "--check", "-n", "20", candidate("hostile/pair_swap_terminal")},
            .stdin_fd = tty.terminal()});
    EXPECT_EQ(result.status, 0) << result.out << result.err;
}

TEST(Judge, ARunWorksInTheCheckersFolder)
{
    // A command named by a path from the checker's folder, as a learner names their solution, and
    // a run that looks for a file there.
    const Result result = run("/bin/sh", "",
        {.args = {"-c",
             "cd \"$0\" && \"$1\" --check -n 5 ./pair_swap && \"$1\" --check -n 5 -- sh -c "
             "'read a b; test -x pair_swap && echo \"$b $a\"'",
             candidate("solutions"), program_path("pair_swap")}});
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.status, 0) << result.out;
    EXPECT_NE(result.out.find("\n5 passed, 0 failed"), std::string::npos) << result.out;
}

TEST(Judge, EachRunHasTheLimitsOfAJudge)
{
    // No core file, the address space asked for (4 GiB unless told), the processor time of
    // --timeout in whole seconds, rounded up, and files of 64 MiB: as the candidate prints them.
    struct Limits {
        std::vector<std::string> options;
        std::string printed;
    };
    for (const Limits& limits : std::vector<Limits>{{{}, "0 4294967296 2 67108864\\n"},
             {{"--timeout", "0.5", "--memory", "100"}, "0 104857600 1 67108864\\n"},
             {{"--memory", "0"}, "0 unlimited 2 67108864\\n"}}) {
        std::vector<std::string> args = {"--check", "-n", "1"};
        args.insert(args.end(), limits.options.begin(), limits.options.end());
        args.push_back(candidate("hostile/pair_swap_limits"));
        const Result result = run("pair_swap", "", {.args = args});
        EXPECT_EQ(result.status, 1);
        EXPECT_NE(result.out.find("  received: \"" + limits.printed + "\"\n"), std::string::npos) << result.out;
    }
}

TEST(Judge, ARunOutOfDescriptorsRunsFewerAtOnce)
{
    // Descriptors for a few runs at once, where 16 are asked for.
    const Result result = run("/usr/bin/prlimit", "",
        {.args = {"--nofile=24", program_path("pair_swap"), "--check", "-n", "60", "-j", "16",
             candidate("solutions/pair_swap")}});
    std::string err = result.err;
#ifdef SANITIZED
    // Between its fork and its exec a run is still the sanitized checker, on a stack of its own
    // where a start that finds no descriptor returns no more: AddressSanitizer warns that it
    // ignores that, and may find no room to map its memory in the run's address space. Those
    // are the sanitizer's lines, not the checker's.
    std::string kept;
    for (std::size_t at = 0; at < err.size();) {
        const std::size_t end = std::min(err.find('\n', at), err.size() - 1) + 1;
        const std::string line = err.substr(at, end - at);
        if (!(line.starts_with("==") || line.starts_with("False positive error reports may follow") ||
                line.starts_with("For details see https://github.com/google/sanitizers/") ||
                line.starts_with("ERROR: Failed to mmap")))
            kept += line;
        at = end;
    }
    err = kept;
#endif
    EXPECT_EQ(err, "");
    EXPECT_EQ(result.status, 0) << result.out;
}

TEST(Judge, ACheckerThatCannotMakeAProcessKillsNothingElse)
{
    // As a user no other process has, with room for no process more: the checker cannot make
    // the first process of its runs' namespace, and says so. A process of the same user in a
    // session of its own lives on.
    const std::string checker = program_path("pair_swap");
    const std::string solution = candidate("solutions/pair_swap");
    if (!can_run_as_user_of_its_own({checker, solution}) || !on_path("prlimit"))
        GTEST_SKIP() << "takes root, setpriv and prlimit, and a build another user may run";
    const Result result = run_as_user_of_its_own("cd /; setsid sleep 30 & other=$!; prlimit --nproc=1 -- '" + checker +
        "' --check -n 3 -j 1 -- '" + solution + "'; echo \"status $?\"; kill -0 $other && echo lives; kill $other");
    EXPECT_EQ(result.out, "status 2\nlives\n");
    EXPECT_NE(result.err.find("pair_swap: cannot run \"" + solution + "\": Resource temporarily unavailable"),
        std::string::npos)
        << result.err;
    EXPECT_EQ(result.status, 0);
}

TEST(Judge, AReportToAReaderThatHasGoneEndsBySigpipe)
{
    int out[2];
    ASSERT_EQ(pipe2(out, O_CLOEXEC), 0);
    close(out[0]);
    const Result result =
        run("pair_swap", "", {.args = {"--check", "-n", "20", candidate("solutions/pair_swap")}, .stdout_fd = out[1]});
    close(out[1]);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.status, 128 + SIGPIPE);
}

TEST(Judge, ASandboxIsACommandOfItsOwn)
{
    // bubblewrap, as the manual shows it, in front of the solution; where it is installed and
    // may run here.
    const std::vector<std::string> sandbox = {"bwrap", "--ro-bind", "/", "/", "--dev", "/dev", "--proc", "/proc",
        "--unshare-all", "--die-with-parent", "--new-session"};
    std::vector<std::string> trial = sandbox;
    trial.emplace_back("/bin/true");
    if (!std::filesystem::exists("/usr/bin/bwrap") ||
        run("/usr/bin/bwrap", "", {.args = {trial.begin() + 1, trial.end()}}).status != 0)
        GTEST_SKIP() << "bwrap cannot run here";
    std::vector<std::string> args = {"--check", "-n", "30", "--"};
    args.insert(args.end(), sandbox.begin(), sandbox.end());
    args.push_back(candidate("solutions/pair_swap"));
    const Result result = run("pair_swap", "", {.args = args});
    EXPECT_EQ(result.status, 0) << result.out << result.err;
    EXPECT_NE(result.out.find("\n30 passed, 0 failed"), std::string::npos) << result.out;
}

TEST(Judge, OfTooMuchOutputTheReportKeepsExactlyTheFirst64KiB)
{
    // 192 KiB of 7s, no newline, on the problems with a negative first number: however the pipe's
    // reads split them, and whatever runs at once, the report holds the first 65536 bytes.
    const std::string floods = R"(read a b; if [ "$a" -lt 0 ]; then head -c 196608 /dev/zero | tr '\0' 7; )"
                               R"(else echo "$b $a"; fi)";
    const std::string kept(65536, '7');
    for (const std::string format : {"text", "json", "junit"}) {
        SCOPED_TRACE(format);
        std::string first;
        for (const std::string jobs : {"1", "3", "8", "32"}) {
            SCOPED_TRACE(jobs);
            const Result result = run("pair_swap", "",
                {.args = {"--check", "-n", "60", "--seed", "5", "--timeout", "0.3", "-j", jobs, "--format", format,
                     "--", "sh", "-c", floods}});
            EXPECT_EQ(result.status, 1);
            EXPECT_EQ(result.err, "");
            if (jobs == "1")
                first = result.out;
            else
                EXPECT_EQ(result.out, first);
        }
        if (format == "text") {
            EXPECT_NE(first.find(": too much output (more than 64 KiB)\n"), std::string::npos) << first;
            EXPECT_NE(first.find("  received: \"" + kept.substr(0, 200) + "\"... (65536 bytes)\n"), std::string::npos)
                << first;
        } else if (format == "json") {
            EXPECT_NE(first.find("\"verdict\":\"too much output (more than 64 KiB)\""), std::string::npos);
            EXPECT_NE(first.find("\"received\":\"" + kept + "\""), std::string::npos);
        }
        EXPECT_EQ(first.find(kept + "7"), std::string::npos);
    }
}

TEST(Judge, StandardErrorFailsNoRun)
{
    // A correct solution that writes a MiB of debugging on standard error first: it is not held
    // up on a full pipe, and passes. With --strict, a solution that writes 120 KB there and then
    // exits nonzero with nothing on standard output has answered with the error expected.
    struct Chatty {
        std::string program;
        std::vector<std::string> options;
        std::string script;
        std::string last_line;
    };
    const std::vector<Chatty> cases = {
        {"pair_swap", {}, R"(head -c 1048576 /dev/zero | tr '\0' e >&2; read a b; echo "$b $a")",
            "40 passed, 0 failed; to repeat this check: --seed 3\n"},
        {"point_move", {"--strict"}, R"(head -c 122880 /dev/zero | tr '\0' e >&2; exec "$0")",
            "40 passed, 0 failed; to repeat this check: --seed 3 --strict\n"},
    };
    for (const Chatty& each : cases) {
        SCOPED_TRACE(each.script);
        std::vector<std::string> args = {"--check", "-n", "40", "--seed", "3", "-j", "8"};
        args.insert(args.end(), each.options.begin(), each.options.end());
        args.insert(args.end(), {"--", "sh", "-c", each.script, candidate("strict/point_move_range_checked")});
        const Result result = run(each.program, "", {.args = args});
        EXPECT_EQ(result.status, 0) << result.out;
        EXPECT_EQ(result.err, "");
        EXPECT_TRUE(result.out.ends_with("\n\n" + each.last_line)) << result.out;
        if (!each.options.empty()) {
            // Some of the problems expected the error.
            const std::string lead = "point_move --check: 40 problems, seed 3, --strict: ";
            ASSERT_TRUE(result.out.starts_with(lead)) << result.out;
            EXPECT_GT(std::stoi(result.out.substr(lead.size())), 0) << result.out;
        }
    }
}

TEST(Judge, StandardErrorPastTheLimitIsShownCut)
{
    // "first" and a line of e's: 65536 bytes in all is kept whole; one byte more, and the line's
    // reading stopped at the limit, 6 bytes after the start of "first\n".
    struct Written {
        std::size_t es;
        std::string shown; // after the 200 e's shown
        std::string json;  // after the e's kept and "first"
    };
    const std::vector<Written> cases = {
        {65530, "\"... (65530 bytes)\n", R"(","stderr_first":"first"})"},
        {65531, "\"... (stopped after 65530 bytes)\n", R"(","stderr_first":"first","stderr_cut":true})"},
        {300000, "\"... (stopped after 65530 bytes)\n", R"(","stderr_first":"first","stderr_cut":true})"},
    };
    for (const Written& each : cases) {
        SCOPED_TRACE(each.es);
        const std::vector<std::string> check = {"--check", "-n", "3", "--seed", "1", "--", "sh", "-c",
            "echo first >&2; head -c " + std::to_string(each.es) + " /dev/zero | tr '\\0' e >&2; echo wrong"};
        const Result text = run("pair_swap", "", {.args = check});
        EXPECT_EQ(text.status, 1);
        EXPECT_NE(text.out.find("problem 1: wrong answer\n"), std::string::npos) << text.out;
        EXPECT_NE(text.out.find(
                      "  stderr:   \"first\"\n            \"" + std::string(200, 'e') + each.shown + "  repeat:   "),
            std::string::npos)
            << text.out;
        std::vector<std::string> in_json = check;
        in_json.insert(in_json.begin() + 5, {"--format", "json"});
        const Result json = run("pair_swap", "", {.args = in_json});
        EXPECT_EQ(json.status, 1);
        EXPECT_NE(json.out.find("\"stderr\":\"" + std::string(65530, 'e') + each.json), std::string::npos);
    }
}
