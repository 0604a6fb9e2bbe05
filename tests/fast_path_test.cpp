#include "cli/batch/fast_path.h"
#include "cli/io/input.h"
#include "cli/io/output.h"
#include "cli/run/reader.h"
#include "tests/inputs/lines.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

// The fast path of batch mode in-process, against the usual way of reading a line: whatever line
// it takes, it must read the same numbers, and it must take the plain lines that batch mode is
// for. What it declines the usual way reads, so declining is never wrong, only slow.

namespace {

// Prints the numbers it is given, an int as printf does, a float as the hex of its bits.
template <typename... Values>
struct Echo {
    void operator()(Values... numbers) const
    {
        const auto echo = [](auto number) {
            if constexpr (std::is_same_v<decltype(number), int>) {
                cli::print(number, ' ');
            } else {
                char bits[16];
                const int size = std::snprintf(bits, sizeof bits, "%08x ", std::bit_cast<std::uint32_t>(number));
                cli::print(std::string_view(bits, static_cast<std::size_t>(size)));
            }
        };
        (echo(numbers), ...);
        cli::print('\n');
    }
};

// What is printed meanwhile, kept in memory.
struct Printed {
    Printed() { cli::standard_output.send_to(&text); }
    ~Printed() { cli::standard_output.send_to(STDOUT_FILENO); }
    Printed(const Printed&) = delete;
    Printed& operator=(const Printed&) = delete;
    std::string& all()
    {
        cli::standard_output.flush();
        return text;
    }
    std::string text;
};

// A buffer as the input's: the line, then bytes that may be read and must not be used (more
// lines, digits, newlines).
struct Padded {
    explicit Padded(std::string_view line) : bytes(line)
    {
        while (bytes.size() < line.size() + cli::detail::readable_after)
            bytes += "9 8\n-7 ";
    }
    const unsigned char* begin() const { return reinterpret_cast<const unsigned char*>(bytes.data()); }
    std::string bytes;
};

// What the fast path prints for the line, which ends with its newline; nothing if it declines.
template <typename... Values>
std::optional<std::string> fast_way(std::string_view line)
{
    Printed printed;
    const Padded buffer(line);
    std::uint64_t lines = 0;
    const unsigned char* const filled = buffer.begin() + line.size();
    const unsigned char* const stopped =
        cli::detail::answer_whole_lines<Echo<Values...>, Values...>(buffer.begin(), filled, lines);
    if (stopped == buffer.begin())
        return std::nullopt;
    EXPECT_EQ(stopped, filled) << "the fast path stopped inside the line";
    EXPECT_EQ(lines, 1U);
    return printed.all();
}

// What the usual way prints for the line; nothing if a number is missing or bad.
template <typename... Values>
std::optional<std::string> usual_way(std::string_view line)
{
    Printed printed;
    cli::Input input(cli::standard_output, line, line.size());
    cli::NumberReader reader(input, true, sizeof...(Values));
    const std::tuple<Values...> values{reader.template read<Values>()...};
    if (reader.failed())
        return std::nullopt;
    std::apply(Echo<Values...>{}, values);
    return printed.all();
}

// Every line the fast path takes it reads as the usual way does; blank lines apart, which it
// skips. Returns whether it took the line.
template <typename... Values>
bool expect_agreement(std::string_view line)
{
    SCOPED_TRACE("line: \"" + std::string(line) + "\"");
    const std::optional<std::string> fast = fast_way<Values...>(line);
    if (!fast)
        return false;
    if (line.find_first_not_of(" \t\r\v\f\n") == std::string_view::npos) {
        EXPECT_EQ(*fast, "") << "a blank line answered";
        return true;
    }
    const std::optional<std::string> usual = usual_way<Values...>(line);
    EXPECT_TRUE(usual.has_value()) << "the fast path took a line the usual way rejects";
    if (usual) {
        EXPECT_EQ(*fast, *usual);
    }
    return true;
}

template <typename... Values>
void expect_agreement_on_random_lines(std::string_view kinds, std::uint64_t seed)
{
    lines::Random random(seed);
    int plain_taken = 0;
    int plain = 0;
    for (int i = 0; i < 20000; ++i) {
        const bool valid = i % 2 == 0;
        const std::string line = (valid ? lines::valid_line(kinds, random) : lines::any_line(kinds, random)) + "\n";
        const bool taken = expect_agreement<Values...>(line);
        if (valid && line.size() <= cli::detail::longest_fast_line) {
            ++plain;
            plain_taken += taken;
        }
    }
    EXPECT_EQ(plain_taken, plain) << "plain lines left to the usual way";
}

} // namespace

TEST(FastPath, ReadsWhatTheUsualWayReadsOnRandomLines)
{
    expect_agreement_on_random_lines<int, int, int, int, int, int>("iiiiii", 1);
    expect_agreement_on_random_lines<int>("i", 2);
    expect_agreement_on_random_lines<int, float>("if", 3);
}

TEST(FastPath, TakesPlainLines)
{
    for (const std::string_view line : {"1 2\n", "-2147483648 2147483647\n", "+0 -0\n", " \t7\v\f8\r\n",
             "1 2 and more\n", "1 2 3 x\n", "0000000001 9\n", "  \n", "\n"}) {
        const bool taken = expect_agreement<int, int>(line);
        EXPECT_TRUE(taken) << line;
    }
    for (const std::string_view line : {"100 1.5\n", "-5 -.25e-3\n", "7 1e38\n", "1 3.4028235e38 x\n"}) {
        const bool taken = expect_agreement<int, float>(line);
        EXPECT_TRUE(taken) << line;
    }
}

TEST(FastPath, LeavesEveryOtherLineToTheUsualWay)
{
    const std::string long_line = "1 " + std::string(cli::detail::longest_fast_line, ' ') + "2\n";
    for (const std::string_view line : std::initializer_list<std::string_view>{
             "1\n",             // too few numbers
             "1 2",             // no newline in the buffer
             "2147483648 1\n",  // out of range
             "1 -2147483649\n", //
             "00000000001 2\n", // eleven digits, however many of them zeros
             "1 2x\n",          // not an int
             "1 +\n",           //
             "- 1\n",           //
             "1 \xff\n",        //
             std::string_view("1 \0\n", 4),
             std::string_view(long_line),
         }) {
        const bool taken = fast_way<int, int>(line).has_value();
        EXPECT_FALSE(taken) << line;
    }
    for (const std::string_view line : {"1 inf\n", "1 1e39\n", "1 1.5.\n", "1 " /* no newline */}) {
        const bool taken = fast_way<int, float>(line).has_value();
        EXPECT_FALSE(taken) << line;
    }
}

TEST(FastPath, StopsAtTheFirstLineItDoesNotTake)
{
    const std::string lines = "1 2\n\n3 4\n5 x\n6 7\n";
    Printed printed;
    const Padded buffer(lines);
    std::uint64_t count = 0;
    const unsigned char* const stopped =
        cli::detail::answer_whole_lines<Echo<int, int>, int, int>(buffer.begin(), buffer.begin() + lines.size(), count);
    EXPECT_EQ(stopped - buffer.begin(), 9);
    EXPECT_EQ(count, 3U);
    EXPECT_EQ(printed.all(), "1 2 \n3 4 \n");
}

// A line that the end of the input cuts, short or long, whose newline is the first byte after
// that end: a byte that may be read, but is not of the input, so the line is left to the usual
// way, which reads on.
TEST(FastPath, TakesNoNewlineAfterTheEndOfTheInput)
{
    for (const std::size_t length : {3U, 63U, 64U, 65U, 100U, 127U}) {
        const std::string line = "1" + std::string(length - 2, ' ') + "2\n";
        Printed printed;
        const Padded buffer(line);
        std::uint64_t count = 0;
        const unsigned char* const stopped =
            cli::detail::answer_whole_lines<Echo<int, int>, int, int>(buffer.begin(), buffer.begin() + length, count);
        EXPECT_EQ(stopped, buffer.begin()) << length;
        EXPECT_EQ(count, 0U) << length;
        EXPECT_EQ(printed.all(), "") << length;
    }
}

// Many lines in one buffer, as batch mode hands them over: short lines several to a word of
// bits, lines across two of them, blank lines and lines of up to longest_fast_line bytes. Each
// is read as the usual way reads it alone, and none is left out.
TEST(FastPath, AnswersEveryLineOfABufferAsTheUsualWayAnswersItAlone)
{
    lines::Random random(4); // NOLINT(cert-msc32-c,cert-msc51-cpp)
    std::string buffer;
    std::string expected;
    std::uint64_t expected_lines = 0;
    while (buffer.size() < 200000) {
        std::string line = lines::valid_line("iiii", random);
        const std::uint64_t shape = lines::below(random, 8);
        if (shape == 0)
            line.clear();
        else if (shape == 1) // white space that makes the line 64 bytes or more
            line.insert(0, std::string(lines::below(random, 128 - line.size()), ' '));
        else if (shape == 2)
            line.append(lines::below(random, 10), '\t');
        line += '\n';
        const std::optional<std::string> usual = usual_way<int, int, int, int>(line);
        expected += usual.value_or("");
        buffer += line;
        ++expected_lines;
    }
    Printed printed;
    const Padded padded(buffer);
    std::uint64_t count = 0;
    const unsigned char* const filled = padded.begin() + buffer.size();
    const unsigned char* const stopped =
        cli::detail::answer_whole_lines<Echo<int, int, int, int>, int, int, int, int>(padded.begin(), filled, count);
    EXPECT_EQ(stopped, filled);
    EXPECT_EQ(count, expected_lines);
    EXPECT_EQ(printed.all(), expected);
}
