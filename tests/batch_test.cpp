#include "generated/programs.h"
#include "tests/inputs/batch_message.h"
#include "tests/inputs/lines.h"
#include "tests/run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <sched.h>
#include <string>
#include <sys/mman.h>
#include <thread>
#include <tuple>
#include <unistd.h>
#include <vector>

// Batch mode: every line of the input is a problem of its own, and gets exactly what a separate
// run on that line alone would print.

namespace {

bool only_white_space(std::string_view line)
{
    return line.find_first_not_of(" \t\r\v\f") == std::string_view::npos;
}

// Checks one batch run of `lines` against a separate run of each line: the answers of the lines
// that have one, in order, on standard output; the message of each that has none, with its line
// number, on standard error; exit status 1 if any line failed.
void expect_same_as_separate_runs(std::string_view program, const std::vector<std::string>& lines)
{
    std::string input;
    for (const std::string& line : lines)
        input += line + "\n";
    const Result batch = run(program, input, {.args = {"-b"}});

    std::size_t out = 0;
    std::string expected_err;
    bool any_failed = false;
    const std::string prefix = std::string(program) + ": ";
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (only_white_space(lines[i]))
            continue;
        const Result alone = run(program, lines[i] + "\n");
        SCOPED_TRACE("line " + std::to_string(i + 1) + ": \"" + lines[i] + "\"");
        if (alone.status == 0) {
            ASSERT_EQ(batch.out.substr(out, alone.out.size()), alone.out);
            out += alone.out.size();
        } else {
            ASSERT_EQ(alone.status, 1) << alone.err;
            ASSERT_EQ(alone.out, "");
            ASSERT_EQ(alone.err.rfind(prefix, 0), 0u) << alone.err;
            any_failed = true;
            expected_err += batch_message::of_line(program, i + 1, std::string_view(alone.err).substr(prefix.size()));
        }
    }
    EXPECT_EQ(batch.out.size(), out) << "more output than the separate runs";
    EXPECT_EQ(batch.err, expected_err);
    EXPECT_EQ(batch.status, any_failed ? 1 : 0);
}

// Lines per program for the property: a few thousand, each also run alone; under the sanitizers,
// where every start of a program costs milliseconds, fewer.
#ifdef SANITIZED
constexpr int property_lines = 400;
#else
constexpr int property_lines = 3000;
#endif

class Batch : public testing::TestWithParam<ListedProgram> { };

} // namespace

TEST_P(Batch, EveryLineGetsWhatASeparateRunPrints)
{
    const ListedProgram& program = GetParam();
    lines::Random random(std::hash<std::string_view>{}(program.name));
    std::vector<std::string> table;
    table.reserve(property_lines);
    for (int i = 0; i < property_lines; ++i)
        table.push_back(lines::any_line(program.kinds, random));
    expect_same_as_separate_runs(program.name, table);
}

TEST(BatchMode, IntsInEveryFormPrintAsSeparateRunsPrintThem)
{
    // The forms of an int token that %d does not print (a '+', leading zeros, -0), beside those it
    // does, at every place of a line and beside the same value in other forms, for the programs
    // whose answers repeat the ints they read: each line in batch mode, where the fast path takes
    // the plain ones, gets what a separate run on it prints. With the ends of the range and just
    // past them, and tokens longer than the fast path takes.
    const std::vector<std::string> forms = {"+1", "007", "-0", "+0", "00", "-007", "-00", "+007", "0", "1", "-1", "7",
        "2147483647", "+2147483647", "-2147483648", "2147483648", "-2147483649", "0000000001", "-0000000001",
        "+000000000", "02147483647", "-02147483648", "00000000007"};
    for (const auto& [program, count] :
        {std::pair<std::string, std::size_t>{"pair_swap", 2}, {"segment_rotate", 4}, {"segment_mirror", 4}}) {
        SCOPED_TRACE(program);
        std::vector<std::string> lines;
        for (const std::string& form : forms) {
            for (const std::string& other : {std::string("1"), std::string("0"), std::string("7"), form}) {
                for (std::size_t at = 0; at < count; ++at) {
                    std::string line;
                    for (std::size_t i = 0; i < count; ++i)
                        line += (i == 0 ? "" : " ") + (i == at ? form : other);
                    lines.push_back(line);
                }
            }
        }
        expect_same_as_separate_runs(program, lines);
    }
}

namespace {

// A caller that writes a line and waits for its answer before it writes the next, three times,
// then closes the input.
void expect_each_answer_at_once(Coprocess& coprocess, const ListedProgram& program)
{
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(coprocess.send(std::string(program.input) + "\n"));
        ASSERT_EQ(coprocess.receive(program.output.size()), program.output) << "answer " << i + 1;
    }
    const Result rest = coprocess.finish();
    EXPECT_EQ(rest.out, "");
    EXPECT_EQ(rest.err, "");
    EXPECT_EQ(rest.status, 0);
}

} // namespace

TEST_P(Batch, EachAnswerComesAsSoonAsItsLineIsComplete)
{
    const ListedProgram& program = GetParam();
    Coprocess coprocess(program.name, {"--batch"});
    expect_each_answer_at_once(coprocess, program);
}

namespace {

// A table of problems as it comes in bulk: megabytes of lines of every kind, good and bad and
// blank, some longer than a block the threads hand on (32 KiB) and one longer than a block they
// answer (128 KiB), and the last with no newline.
std::string bulk_input(const ListedProgram& program, std::size_t size)
{
    lines::Random random(std::hash<std::string_view>{}(program.name) + 2);
    std::string input;
    while (input.size() < size) {
        const std::uint64_t kind = lines::below(random, 2000);
        if (kind == 0) // a long line: the numbers after many blanks
            input += std::string(40000 + lines::below(random, 150000), ' ') + lines::valid_line(program.kinds, random);
        else if (kind == 1) // a long token
            input += std::string(50000, '0') + "1";
        else
            input += kind % 2 == 0 ? lines::valid_line(program.kinds, random) : lines::any_line(program.kinds, random);
        input += '\n';
    }
    input += lines::valid_line(program.kinds, random);
    return input;
}

#ifdef SANITIZED
constexpr std::size_t bulk_size = 1 << 20;
#else
constexpr std::size_t bulk_size = 6 << 20;
#endif

// Standard output and standard error both to one file, as with 2>&1: what it holds at the end.
Result run_into_one_file(std::string_view program, const std::string& input, const std::vector<std::string>& args)
{
    const int both = memfd_create("both", MFD_CLOEXEC);
    Result result = run(program, input, {.args = args, .stdout_fd = both, .stderr_fd = both});
    std::string written;
    char block[65536];
    for (ssize_t n; (n = pread(both, block, sizeof block, static_cast<off_t>(written.size()))) > 0;)
        written.append(block, static_cast<std::size_t>(n));
    close(both);
    result.out = written;
    return result;
}

} // namespace

TEST_P(Batch, OnAnyNumberOfThreadsPrintsWhatOneThreadPrints)
{
    // From a file, through a pipe, and with both streams into one file, at -j 1 and at several
    // -j: the same bytes and the same exit status.
    const ListedProgram& program = GetParam();
    const std::string input = bulk_input(program, bulk_size);
    const Result one = run(program.name, input, {.args = {"-b", "-j", "1"}});
    ASSERT_EQ(one.status, 1); // it has bad lines
    ASSERT_GT(one.out.size(), 1000U);
    const Result one_file = run_into_one_file(program.name, input, {"-b", "-j", "1"});
    for (const char* jobs : {"2", "3", "8", "15"}) {
        SCOPED_TRACE(std::string("-j ") + jobs);
        const std::vector<std::string> args = {"-b", "-j", jobs};
        const Result from_file = run(program.name, input, {.args = args});
        EXPECT_TRUE(from_file.out == one.out) << "standard output differs from a file";
        EXPECT_TRUE(from_file.err == one.err) << "standard error differs from a file";
        EXPECT_EQ(from_file.status, one.status);

        const Streamed piped = run_streamed(
            program.name, [&](int fd) { write_all(fd, input); }, false, args);
        EXPECT_TRUE(piped.result.out == one.out) << "standard output differs through a pipe";
        EXPECT_TRUE(piped.result.err == one.err) << "standard error differs through a pipe";
        EXPECT_EQ(piped.result.status, one.status);

        const Result into_one_file = run_into_one_file(program.name, input, args);
        EXPECT_TRUE(into_one_file.out == one_file.out) << "the two streams in one file differ";
    }
}

TEST(BatchMode, OnThreadsAFileIsLeftWhereAReaderOfAllOfItLeavesIt)
{
    // The threads read a file at the places of their blocks, past the descriptor's offset; when
    // they are done it is at the end, as after reading all of it, and the next reader of the
    // descriptor gets nothing more. (Around a line too long for a block, the usual way reads on
    // from the offset the threads leave at its start.)
    for (const std::string& tail : {std::string(), std::string(200000, ' ') + "5 6\n7 8\n"}) {
        const int file = memfd_create("input", MFD_CLOEXEC);
        ASSERT_TRUE(write_all(file, repeated("1 2\n", 300000) + tail + repeated("3 4\n", 100000)));
        lseek(file, 0, SEEK_SET);
        const Result batch = run("pair_swap", "", {.args = {"-b", "-j", "4"}, .stdin_fd = file});
        EXPECT_TRUE(
            batch.out == repeated("2 1\n", 300000) + (tail.empty() ? "" : "6 5\n8 7\n") + repeated("4 3\n", 100000));
        EXPECT_EQ(batch.status, 0);
        expect_error(run("pair_swap", "", {.stdin_fd = file}), "pair_swap", "input ended after 0 of 2 numbers");
        close(file);
    }
}

TEST_P(Batch, OnThreadsEachAnswerStillComesAsSoonAsItsLineIsComplete)
{
    // Lines in bulk first, which the threads answer, then a line at a time, each waited for.
    const ListedProgram& program = GetParam();
    Coprocess coprocess(program.name, {"--batch", "-j", "8"});
    std::string bulk;
    std::string answers;
    for (int i = 0; i < 20000; ++i) {
        bulk.append(program.input).append("\n");
        answers += program.output;
    }
    std::thread feeder([&] { coprocess.send(bulk); });
    const std::string received = coprocess.receive(answers.size(), std::chrono::seconds(60));
    feeder.join();
    ASSERT_TRUE(received == answers) << "the answers of the lines in bulk";
    expect_each_answer_at_once(coprocess, program);
}

TEST(BatchMode, OnThreadsTheAnswersOfOneFullBufferGoOutBeforeTheWaitForMore)
{
    // One read's worth of lines, 64 KiB, in bulk, and then nothing for a while: the threads take
    // over, and what was answered before they did must go out while the program waits.
    Coprocess coprocess("pair_swap", {"-b", "-j", "4"});
    const std::size_t lines = std::size_t{65536} / 4;
    ASSERT_TRUE(coprocess.send(repeated("1 2\n", lines)));
    EXPECT_TRUE(coprocess.receive(4 * lines, std::chrono::seconds(10)) == repeated("2 1\n", lines));
    const Result rest = coprocess.finish();
    EXPECT_EQ(rest.out, "");
    EXPECT_EQ(rest.err, "");
    EXPECT_EQ(rest.status, 0);
}

INSTANTIATE_TEST_SUITE_P(AllPrograms, Batch, testing::ValuesIn(programs), program_name);

TEST(BatchMode, UnderALimitOnItsAddressSpaceEveryLineIsAnswered)
{
#ifdef SANITIZED
    GTEST_SKIP() << "the sanitizers reserve more address space than the limits leave";
#else
    // Too little memory for as many threads and blocks as asked for is no reason to fail: fewer
    // threads do the work, or one. Lines in bulk, from a file and through a pipe.
    const std::size_t lines = 200000;
    const std::string input = repeated("0 0 4 0 0 3\n", lines);
    const std::string answers = repeated("6.000\n", lines);
    for (const std::size_t mebibytes : {16U, 24U, 32U}) {
        for (const char* jobs : {"15", "1024"}) {
            SCOPED_TRACE(std::to_string(mebibytes) + " MiB, -j " + jobs);
            const std::size_t limit = mebibytes << 20;
            const Result from_file = run("triangle_area", input, {.args = {"-b", "-j", jobs}, .address_space = limit});
            const Streamed piped = run_streamed(
                "triangle_area", [&](int fd) { write_all(fd, input); }, false, {"-b", "-j", jobs}, Output::captured,
                limit);
            for (const Result& result : {from_file, piped.result}) {
                EXPECT_TRUE(result.out == answers) << result.out.size() << " bytes of " << answers.size();
                EXPECT_EQ(result.err, "");
                EXPECT_EQ(result.status, 0);
            }
        }
    }
#endif
}

TEST(BatchMode, JobsGoWithBatchModeOrCheck)
{
    const Result alone = run("pair_swap", "1 2\n", {.args = {"-j", "2"}});
    EXPECT_EQ(alone.out, "");
    EXPECT_EQ(alone.err.substr(0, alone.err.find('\n')), "pair_swap: -j goes with -b, --check or --grade");
    EXPECT_EQ(alone.status, 2);
    const Result none = run("pair_swap", "1 2\n", {.args = {"-b", "--jobs=0"}});
    EXPECT_EQ(none.err.substr(0, none.err.find('\n')), "pair_swap: --jobs \"0\": too small, the least is 1");
    EXPECT_EQ(none.status, 2);
    expect_answer(run("pair_swap", "1 2\n3 4\n", {.args = {"-bj4"}}), "2 1\n4 3\n");
}

namespace {

// The threads and processes a batch run of pair_swap makes on `input`, a file read from its start,
// as strace counts the calls that make them.
int threads_made(int input, const std::vector<std::string>& args)
{
    char trace[] = "/tmp/batch-threads-XXXXXX";
    const int trace_file = mkstemp(trace);
    EXPECT_GE(trace_file, 0);
    close(trace_file);
    std::vector<std::string> traced = {"-f", "-qq", "-e", "trace=clone,clone3", "-o", trace};
#ifdef SANITIZED
    // LeakSanitizer cannot work under ptrace; the other checks still end the run with a report.
    traced.insert(traced.end(), {"-E", "ASAN_OPTIONS=detect_leaks=0"});
#endif
    traced.push_back(program_path("pair_swap"));
    traced.insert(traced.end(), args.begin(), args.end());
    lseek(input, 0, SEEK_SET);
    const Result result =
        run("/usr/bin/strace", "", {.args = traced, .stdin_fd = input, .stdout_to = Output::discarded});
    EXPECT_EQ(result.status, 0) << result.err;
    std::ifstream lines(trace);
    int calls = 0;
    for (std::string line; std::getline(lines, line);)
        calls += line.find("clone") != std::string::npos;
    unlink(trace);
    return calls;
}

} // namespace

TEST(BatchMode, ByDefaultAnswersOnAsManyThreadsAsTheAffinityMaskAllows)
{
    // On one allowed processor, bulk input is answered on the main thread alone, as with -j 1,
    // however many the machine has online.
    if (access("/usr/bin/strace", X_OK) != 0)
        GTEST_SKIP() << "strace is not installed";
    if (sysconf(_SC_NPROCESSORS_ONLN) < 2)
        GTEST_SKIP() << "one processor online: the mask and the machine cannot differ";
    cpu_set_t allowed;
    ASSERT_EQ(sched_getaffinity(0, sizeof allowed, &allowed), 0);
    std::size_t first = 0;
    while (!CPU_ISSET(first, &allowed))
        ++first;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(first, &one);
    ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);

    char path[] = "/tmp/batch-bulk-XXXXXX";
    const int input = mkstemp(path);
    ASSERT_GE(input, 0);
    unlink(path);
    ASSERT_TRUE(write_all(input, repeated("1 2\n", 1 << 18)));
    const int by_default = threads_made(input, {"-b"});
    const int on_one = threads_made(input, {"-b", "-j", "1"});
    const int on_two = threads_made(input, {"-b", "-j", "2"});
    close(input);
    ASSERT_EQ(sched_setaffinity(0, sizeof allowed, &allowed), 0);
    // The same as -j 1; and the count sees the threads of -j 2.
    EXPECT_EQ(by_default, on_one);
    EXPECT_GT(on_two, on_one);
}

TEST(BatchMode, BadLinesAreReportedWithTheirNumberAndSkipped)
{
    const Result result = run("triangle_area",
        "0 0 4 0 0 3\n\n \t\n0 0 4.5 0 0 3\n0 0 1 0 0 1 and more\n1 2\r\n"
        "0 0 4 0 0 3",
        {.args = {"-b"}});
    EXPECT_EQ(result.out, "6.000\n0.500\n6.000\n");
    EXPECT_EQ(result.err,
        "triangle_area: line 4: number 3 of 6: expected an integer, got \"4.5\"\n"
        "triangle_area: line 6: line ended after 2 of 6 numbers\n");
    EXPECT_EQ(result.status, 1);

    expect_answer(run("pair_swap", "1 2\n\n3 4\n", {.args = {"--batch"}}), "2 1\n4 3\n");
    expect_answer(run("pair_swap", "", {.args = {"--batch"}}), "");
}

TEST(BatchMode, AResultOutOfRangeIsABadLine)
{
    const Result result = run("temperature", "37\n1193046464\n0\n", {.args = {"-b"}});
    EXPECT_EQ(result.out, "98.60\n36.67\n32.00\n0.00\n");
    EXPECT_EQ(result.err, "temperature: line 2: result out of range\n");
    EXPECT_EQ(result.status, 1);
}

TEST(BatchMode, AFailedWriteEndsTheRunAtOnce)
{
    // Ten thousand lines, a bad one in every hundred. The answers before the first bad line go
    // out before its message, the write fails, and that failure is all that is reported: no
    // line after it is read.
    std::string input;
    for (int i = 0; i < 10000; ++i)
        input += i % 100 == 99 ? "x\n" : "123456\n";
    // On threads too, which take over once the input comes in bulk.
    const std::string full = "digit_reverse: cannot write standard output: No space left on device\n";
    for (const auto& [to, failure] : {std::pair<Output, std::string>{Output::full, full},
             {Output::closed, "digit_reverse: cannot write standard output: Bad file descriptor\n"}}) {
        for (const std::string jobs : {"1", "8"}) {
            SCOPED_TRACE("-j " + jobs);
            const Result result = run("digit_reverse", input, {.args = {"-b", "-j", jobs}, .stdout_to = to});
            EXPECT_EQ(result.out, "");
            EXPECT_EQ(result.err, failure);
            EXPECT_EQ(result.status, 1);
        }
    }

    // Nor does it read on: an input that never ends is left when the output has failed.
    int fds[2];
    ASSERT_EQ(pipe2(fds, O_CLOEXEC | O_NONBLOCK), 0);
    std::atomic<bool> done = false;
    std::thread endless([&] {
        while (!done)
            if (write(fds[1], input.data(), input.size()) < 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
    const Result endless_run =
        run("digit_reverse", "", {.args = {"-b"}, .stdin_fd = fds[0], .stdout_to = Output::full});
    done = true;
    endless.join();
    close(fds[0]);
    close(fds[1]);
    EXPECT_EQ(endless_run.err, full);
    EXPECT_EQ(endless_run.status, 1);
}

TEST(BatchMode, AFailedWriteEndsTheRunBeforeItWaitsForMoreInput)
{
    // The answer is written before the next read, which would wait; when that write fails, the
    // run ends there, whatever comes next: nothing yet, blank lines without end, or a bad line.
    const std::string failure = "pair_swap: cannot write standard output: No space left on device\n";
    const auto blank_lines_forever = [](int fd) {
        write_all(fd, "1 2\n");
        const std::string blanks(4096, '\n');
        while (write_all(fd, blanks)) { }
    };
    for (const auto& [what, feed, keep_open] : {std::tuple<std::string, std::function<void(int)>, bool>{
                                                    "an input kept open", [](int fd) { write_all(fd, "1 2\n"); }, true},
             {"blank lines without end", blank_lines_forever, false},
             {"a bad line, the input kept open", [](int fd) { write_all(fd, "1 2\nx\n"); }, true}}) {
        SCOPED_TRACE(what);
        const Streamed streamed = run_streamed("pair_swap", feed, keep_open, {"-b"}, Output::full);
        EXPECT_EQ(streamed.result.err, failure);
        EXPECT_EQ(streamed.result.status, 1);
    }
}

TEST(BatchMode, MessagesAndAnswersKeepTheirOrderInOneFile)
{
    // As with 2>&1: both streams on one file, where a message comes after the answers of the
    // lines before it.
    const int both = memfd_create("both", MFD_CLOEXEC);
    ASSERT_GE(both, 0);
    const Result result =
        run("pair_swap", "1 2\nx\n3 4\n5\n6 7\n", {.args = {"-b"}, .stdout_fd = both, .stderr_fd = both});
    EXPECT_EQ(result.status, 1);
    std::string written(256, '\0');
    const ssize_t size = pread(both, written.data(), written.size(), 0);
    close(both);
    ASSERT_GE(size, 0);
    written.resize(static_cast<std::size_t>(size));
    EXPECT_EQ(written,
        "2 1\n"
        "pair_swap: line 2: number 1 of 2: expected an integer, got \"x\"\n"
        "4 3\n"
        "pair_swap: line 4: line ended after 1 of 2 numbers\n"
        "7 6\n");
}

namespace {

// A non-blocking pipe with a reader slower than the program that writes to it: writes find it
// full, and must be tried again when there is room, not given up.
class SlowPipe {
public:
    // The reader pauses for `pause` after every `every` bytes it reads.
    SlowPipe(std::size_t every, std::chrono::microseconds pause)
    {
        if (pipe2(fds_, O_CLOEXEC | O_NONBLOCK) != 0)
            ADD_FAILURE() << "pipe";
        reader_ = std::thread([this, every, pause] {
            fcntl(fds_[0], F_SETFL, 0);
            char block[4096];
            std::size_t since_pause = 0;
            for (ssize_t n; (n = read(fds_[0], block, sizeof block)) > 0;) {
                received_.append(block, static_cast<std::size_t>(n));
                since_pause += static_cast<std::size_t>(n);
                if (since_pause >= every) {
                    since_pause = 0;
                    std::this_thread::sleep_for(pause);
                }
            }
        });
    }
    SlowPipe(const SlowPipe&) = delete;
    SlowPipe& operator=(const SlowPipe&) = delete;
    ~SlowPipe() { static_cast<void>(received()); }

    int write_end() const { return fds_[1]; }
    // All that was written, once the writer is done.
    const std::string& received()
    {
        if (reader_.joinable()) {
            close(fds_[1]);
            reader_.join();
            close(fds_[0]);
        }
        return received_;
    }

private:
    int fds_[2] = {-1, -1};
    std::thread reader_;
    std::string received_;
};

} // namespace

TEST(BatchMode, NoMessageIsLostOnANonBlockingStandardError)
{
    const std::string input = repeated("x\n", 5000);
    SlowPipe errors(1, std::chrono::microseconds(200));
    const Result result = run("pair_swap", input, {.args = {"-b"}, .stderr_fd = errors.write_end()});
    EXPECT_EQ(result.status, 1);
    const std::string& received = errors.received();
    EXPECT_EQ(std::count(received.begin(), received.end(), '\n'), 5000);
    EXPECT_TRUE(received.ends_with("pair_swap: line 5000: number 1 of 2: expected an integer, got \"x\"\n"));
}

TEST(BatchMode, ANonBlockingOutputIsWaitedFor)
{
    const std::string input = repeated("-123\n", 20000);
    SlowPipe answers(65536, std::chrono::milliseconds(2));
    const Result result = run("digit_reverse", input, {.args = {"-b"}, .stdout_fd = answers.write_end()});
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(answers.received().size(),
        20000u *
            std::string("-123 | 0\n-123 | 0\n-123 | 0\n-23 | -1000\n-3 | -21000\n"
                        "0 | -321000\n-321000 \n")
                .size());
}
