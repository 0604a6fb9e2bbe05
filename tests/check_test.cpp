#include "generated/programs.h"
#include "tests/candidates.h"
#include "tests/problems.h"
#include "tests/run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

// --check runs a candidate solution on generated problems and judges it; --generate prints the
// problems. The candidates are plain C programs in tests/check: solutions written straight from
// each exercise's steps, and solutions with one mistake each.

namespace {

// How many problems a solution must pass: 10,000 in the test build, fewer in the builds that
// run the same tests again (under the sanitizers every expected answer costs far more).
constexpr int solution_problems = SOLUTION_PROBLEMS;

// The input line of a report's block that begins with `title`, or "".
std::string input_after(const std::string& report, const std::string& title)
{
    const std::size_t block = report.find(title);
    if (block == std::string::npos)
        return "";
    const std::string marker = "  input:    ";
    const std::size_t start = report.find(marker, block) + marker.size();
    return report.substr(start, report.find('\n', start) - start);
}

std::string last_line(const std::string& text)
{
    const std::size_t start = text.rfind('\n', text.size() - 2);
    return text.substr(start == std::string::npos ? 0 : start + 1);
}

class Solution : public testing::TestWithParam<ListedProgram> { };

} // namespace

TEST_P(Solution, StraightFromTheExercisePassesEveryProblem)
{
    // Built to stop where a step overflows an int or converts a float to an int it does not fit:
    // no problem given may take the exercise's steps out of range.
    const std::string name(GetParam().name);
    const std::string count = std::to_string(solution_problems);
    const std::string solution = candidate("trapping/" + name);
    const Result result =
        run(name, "", {.args = {"--check", "-n", count, "--seed", "1", solution}, .limit = many_runs_limit});
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.status, 0) << result.out;
    EXPECT_EQ(result.out,
        name + " --check: " + count + " problems, seed 1\n  command:  " + solution + "\n\n" + count +
            " passed, 0 failed; to repeat this check: --seed 1\n");

    // And so does the program itself; built with AddressSanitizer, it needs more address space
    // than any limit but none.
#if defined(SANITIZED)
    const std::vector<std::string> memory = {"--memory", "0"};
#else
    const std::vector<std::string> memory = {};
#endif
    std::vector<std::string> args = {"--check", "-n", "300"};
    args.insert(args.end(), memory.begin(), memory.end());
    args.push_back(program_path(name));
    const Result itself = run(name, "", {.args = args});
    EXPECT_EQ(itself.status, 0) << itself.out;
    EXPECT_NE(itself.out.find("\n300 passed, 0 failed"), std::string::npos) << itself.out;
}

TEST_P(Solution, GeneratesProblemsAsTypedAndTheSameFromTheSameSeed)
{
    const ListedProgram& program = GetParam();
    const Result generated = run(program.name, "", {.args = {"--generate", "500", "--seed", "4"}});
    ASSERT_EQ(generated.status, 0) << generated.err;
    EXPECT_EQ(generated.err, "");
    // The example first, then lines of the program's numbers, one blank between each two.
    EXPECT_EQ(generated.out.substr(0, generated.out.find('\n')), program.input);
    std::size_t lines = 0;
    for (std::size_t at = 0; at < generated.out.size(); ++lines) {
        const std::size_t end = generated.out.find('\n', at);
        const std::string line = generated.out.substr(at, end - at);
        EXPECT_EQ(static_cast<std::size_t>(std::count(line.begin(), line.end(), ' ')), program.kinds.size() - 1)
            << line;
        EXPECT_FALSE(line.empty() || line.front() == ' ' || line.back() == ' ' || line.find("  ") != line.npos) << line;
        at = end + 1;
    }
    EXPECT_EQ(lines, 500u);
    EXPECT_EQ(run(program.name, "", {.args = {"--generate", "500", "--seed", "4"}}).out, generated.out);
    EXPECT_NE(run(program.name, "", {.args = {"--generate", "500", "--seed", "5"}}).out, generated.out);
    // Every one of them has an answer.
    const Result answered = run(program.name, generated.out, {.args = {"-b"}});
    EXPECT_EQ(answered.err, "");
    EXPECT_EQ(answered.status, 0);
}

namespace {

// For a program of one number: the problems that are each of these.
std::vector<Edge> each_of(const std::vector<std::string>& values)
{
    std::vector<Edge> edges;
    edges.reserve(values.size());
    for (const std::string& value : values)
        edges.push_back({value, [value](const Numbers& numbers) { return numbers == Numbers{value}; }});
    return edges;
}

// Each program's edges: those its exercise names and its generator sets out to make.
std::vector<Edge> edges_of(std::string_view program)
{
    const auto any_of = [](const Numbers& numbers, std::initializer_list<std::size_t> at, auto test) {
        return std::ranges::any_of(at, [&](std::size_t i) { return test(integer(numbers, i)); });
    };
    if (program == "triangle_area") {
        // Twice the signed area, and the longest side squared.
        const auto cross = [](const Numbers& c) {
            return (integer(c, 2) - integer(c, 0)) * (integer(c, 5) - integer(c, 1)) -
                (integer(c, 4) - integer(c, 0)) * (integer(c, 3) - integer(c, 1));
        };
        const auto longest = [](const Numbers& c) {
            double most = 0;
            for (const auto& [a, b] : {std::pair<std::size_t, std::size_t>{0, 2}, {2, 4}, {0, 4}}) {
                const double dx = static_cast<double>(integer(c, a) - integer(c, b));
                const double dy = static_cast<double>(integer(c, a + 1) - integer(c, b + 1));
                most = std::max(most, dx * dx + dy * dy);
            }
            return most;
        };
        return {
            {"three different corners on a line", [=](const Numbers& c) { return cross(c) == 0 && longest(c) > 0; }},
            {"a thin triangle, its height below a hundredth of its longest side",
                [=](const Numbers& c) {
                    return cross(c) != 0 && static_cast<double>(std::llabs(cross(c))) * 100 < longest(c);
                }},
            {"small corners and an area of a half",
                [=](const Numbers& c) {
                    return std::ranges::all_of(
                               c, [](const std::string& v) { return std::llabs(std::stoll(v)) <= 12; }) &&
                        std::llabs(cross(c)) % 2 == 1;
                }},
            {"a corner beyond 2^24, where a float stops holding every integer",
                [=](const Numbers& c) {
                    return any_of(c, {0, 1, 2, 3, 4, 5}, [](long long v) { return std::llabs(v) > (1 << 24); });
                }},
        };
    }
    if (program == "segment_mirror")
        return {
            {"a y of 0, whose reflection has no minus sign",
                [=](const Numbers& s) {
                    return any_of(s, {1, 3}, [](long long y) { return y == 0; });
                }},
            {"a y of 2147483647",
                [=](const Numbers& s) {
                    return any_of(s, {1, 3}, [](long long y) { return y == INT32_MAX; });
                }},
            {"a y of -2147483647, the least with a reflection",
                [=](const Numbers& s) {
                    return any_of(s, {1, 3}, [](long long y) { return y == INT32_MIN + 1; });
                }},
        };
    if (program == "point_move") {
        std::vector<Edge> edges;
        for (const long long end : {2147483647LL, 2147483646LL, -2147483648LL, -2147483647LL})
            edges.push_back({"x + dx = " + std::to_string(end),
                [end](const Numbers& p) { return integer(p, 0) + integer(p, 2) == end; }});
        edges.push_back({"a coordinate moved to 0",
            [](const Numbers& p) { return integer(p, 0) + integer(p, 2) == 0 || integer(p, 1) + integer(p, 3) == 0; }});
        return edges;
    }
    if (program == "segment_rotate")
        return {
            {"small coordinates, a negative one and a zero among them",
                [=](const Numbers& s) {
                    return any_of(s, {0, 1, 2, 3}, [](long long v) { return v < 0; }) &&
                        any_of(s, {0, 1, 2, 3}, [](long long v) { return v == 0; }) &&
                        !any_of(s, {0, 1, 2, 3}, [](long long v) { return std::llabs(v) > 12; });
                }},
            {"a coordinate of -2147483648",
                [=](const Numbers& s) {
                    return any_of(s, {0, 1, 2, 3}, [](long long v) { return v == INT32_MIN; });
                }},
            {"a coordinate of 2147483647",
                [=](const Numbers& s) {
                    return any_of(s, {0, 1, 2, 3}, [](long long v) { return v == INT32_MAX; });
                }},
        };
    if (program == "digit_reverse") {
        std::vector<Edge> edges =
            each_of({"0", "1", "-1", "10", "123456", "100000", "-100000", "1000000", "2147483647", "-2147483648"});
        edges.push_back({"fewer than six places, negative (-123)",
            [](const Numbers& n) { return integer(n, 0) < 0 && integer(n, 0) > -100000; }});
        edges.push_back({"seven places or more, negative", [](const Numbers& n) { return integer(n, 0) <= -1000000; }});
        edges.push_back({"six places with zeros at the end", [](const Numbers& n) {
                             return std::llabs(integer(n, 0)) >= 100000 && std::llabs(integer(n, 0)) <= 999999 &&
                                 integer(n, 0) % 100 == 0;
                         }});
        return edges;
    }
    if (program == "pair_swap")
        return {
            {"the same number twice", [](const Numbers& p) { return p[0] == p[1]; }},
            {"a number of -2147483648",
                [=](const Numbers& p) {
                    return any_of(p, {0, 1}, [](long long v) { return v == INT32_MIN; });
                }},
            {"a number of 2147483647",
                [=](const Numbers& p) {
                    return any_of(p, {0, 1}, [](long long v) { return v == INT32_MAX; });
                }},
        };
    if (program == "temperature")
        // The freezing and boiling points, -40, 1, 37, where Fahrenheit is near zero and cutting
        // and rounding down part (-17, -18, -21), where double and float part (16386, 36392,
        // -16386), and the largest with a whole Fahrenheit value.
        return each_of(
            {"0", "1", "-1", "37", "100", "-40", "-17", "-18", "-21", "16386", "36392", "-16386", "1193046463"});
    if (program == "minutes_clock") {
        std::vector<Edge> edges =
            each_of({"0", "59", "60", "61", "1439", "1440", "1441", "1500", "3000", "2147483647"});
        edges.push_back({"the turn of a later day, or a minute either side", [](const Numbers& m) {
                             const long long minutes = integer(m, 0);
                             return minutes > 1441 && (minutes % 1440 <= 1 || minutes % 1440 == 1439);
                         }});
        return edges;
    }
    if (program == "shopper") {
        const auto sum = [](const Numbers& m) { return 100 * integer(m, 0) + integer(m, 1); };
        return {
            {"the price of whole items exactly (10 60)",
                [=](const Numbers& m) { return sum(m) > 0 && sum(m) % 106 == 0; }},
            {"a hundredth short of it (1 5)", [=](const Numbers& m) { return sum(m) > 0 && sum(m) % 106 == 105; }},
            {"a hundredth more", [=](const Numbers& m) { return sum(m) > 106 && sum(m) % 106 == 1; }},
            {"below zero, the price of whole items exactly",
                [=](const Numbers& m) { return sum(m) < 0 && sum(m) % 106 == 0; }},
            {"hundredths of 100 or more (0 212)", [](const Numbers& m) { return integer(m, 1) >= 100; }},
            {"a sum below zero (-1 0)", [=](const Numbers& m) { return sum(m) < 0 && sum(m) > -10000; }},
        };
    }
    if (program == "monday") {
        std::vector<Edge> edges;
        for (const long long last : {28, 29, 30, 31})
            edges.push_back({"a month of " + std::to_string(last) + " days", [last](const Numbers& d) {
                                 return integer(d, 0) == last && integer(d, 1) >= 1 && integer(d, 1) <= 7;
                             }});
        const auto days = [](const Numbers& d) { return integer(d, 0) - integer(d, 1); };
        edges.push_back({"a Monday on the last day (3 3)", [=](const Numbers& d) { return days(d) == 0; }});
        edges.push_back({"whole weeks before it", [=](const Numbers& d) { return days(d) > 0 && days(d) % 7 == 0; }});
        edges.push_back({"a day less", [=](const Numbers& d) { return days(d) % 7 == 6; }});
        edges.push_back({"a day more", [=](const Numbers& d) { return days(d) > 1 && days(d) % 7 == 1; }});
        return edges;
    }
    if (program == "scale_gap") {
        const auto product = [](const Numbers& p) {
            return static_cast<float>(integer(p, 0)) * std::strtof(p[1].c_str(), nullptr);
        };
        return {
            {"n of 0 (0 3.5)", [](const Numbers& p) { return integer(p, 0) == 0; }},
            {"a factor below zero (5 -1)", [](const Numbers& p) { return std::strtof(p[1].c_str(), nullptr) < 0; }},
            {"a factor with one or two decimals (100 1.5)",
                [](const Numbers& p) {
                    const std::size_t point = p[1].find('.');
                    return point != std::string::npos && p[1].size() - point - 1 <= 2 &&
                        p[1].find_first_not_of("-0123456789.") == std::string::npos;
                }},
            {"a product that is whole, though the factor is not (10 1.1)",
                [=](const Numbers& p) {
                    const float x = std::strtof(p[1].c_str(), nullptr);
                    return product(p) != 0 && std::trunc(product(p)) == product(p) && std::trunc(x) != x;
                }},
            {"a product one float short of a whole number (3 0.3333333)",
                [=](const Numbers& p) {
                    const float s = product(p);
                    const float next = std::nextafter(s, s < 0 ? -INFINITY : INFINITY);
                    return std::trunc(s) != s && std::trunc(next) == next && next != 0;
                }},
            {"n beyond 2^24, where a float stops holding every integer",
                [](const Numbers& p) { return std::llabs(integer(p, 0)) > (1 << 24); }},
        };
    }
    if (program == "chime_count")
        return {
            {"one hour alone (3 3)", [](const Numbers& h) { return integer(h, 0) == integer(h, 1); }},
            {"a first hour just after the last (2 1)",
                [](const Numbers& h) { return integer(h, 0) == integer(h, 1) + 1; }},
            {"hours of a day (1 12)",
                [](const Numbers& h) {
                    return integer(h, 0) >= 0 && integer(h, 0) < integer(h, 1) && integer(h, 1) <= 24;
                }},
            {"negative hours (-3 1)", [](const Numbers& h) { return integer(h, 0) < 0 && integer(h, 1) > 0; }},
            {"a product (a + b)(b - a + 1) within a factor of two of the largest int",
                [](const Numbers& h) {
                    return std::llabs((integer(h, 0) + integer(h, 1)) * (integer(h, 1) - integer(h, 0) + 1)) >
                        (1LL << 30);
                }},
        };
    return {};
}

} // namespace

TEST_P(Solution, GeneratesEachOfItsEdgesWithinTheDefaultCount)
{
    const ListedProgram& program = GetParam();
    const std::vector<Edge> edges = edges_of(program.name);
    ASSERT_FALSE(edges.empty()) << "no edges listed for " << program.name;
    for (const char* seed : {"1", "2", "3"}) {
        SCOPED_TRACE(std::string("seed ") + seed);
        const Result generated = run(program.name, "", {.args = {"--generate", "1000", "--seed", seed}});
        ASSERT_EQ(generated.status, 0) << generated.err;
        std::vector<Numbers> problems;
        for (std::size_t at = 0; at < generated.out.size();) {
            const std::size_t end = generated.out.find('\n', at);
            Numbers numbers;
            for (std::size_t word = at; word < end;) {
                const std::size_t blank = std::min(generated.out.find(' ', word), end);
                numbers.push_back(generated.out.substr(word, blank - word));
                word = blank + 1;
            }
            problems.push_back(std::move(numbers));
            at = end + 1;
        }
        for (const Edge& edge : edges)
            EXPECT_TRUE(std::ranges::any_of(problems, edge.is)) << edge.what;
    }
}

INSTANTIATE_TEST_SUITE_P(AllPrograms, Solution, testing::ValuesIn(programs), program_name);

TEST(Check, FindsEachMistakeShrinksItAndNamesIt)
{
    struct Mistake {
        std::string program;
        std::string candidate;
        std::string failure;  // as the report names it
        std::string hint;     // what the likely mistake says, or "" for none
        std::string simplest; // the simplest failing problem, checked by hand, or "" not to check
    };
    // A mistake in double is said for learners of Python and JavaScript too.
    const std::string doubles = " (as Python's float and JavaScript's number do: they are doubles)";
    const std::vector<Mistake> mistakes = {
        {"triangle_area", "triangle_area_double", "wrong answer", "computes in double instead of float" + doubles, ""},
        {"triangle_area", "triangle_area_paired_factors", "wrong answer",
            "multiplies Heron's product as two pairs, s(s - ab) times (s - bc)(s - ac)", ""},
        {"triangle_area", "triangle_area_two_decimals", "wrong answer", "prints two decimals instead of three", ""},
        {"temperature", "temperature_double", "wrong answer", "computes in double instead of float" + doubles, ""},
        {"temperature", "temperature_times_1_8", "wrong answer",
            "multiplies by 9/5 as one factor, 1.8, instead of by 9 and then dividing by 5", ""},
        {"temperature", "temperature_round_nearest", "wrong answer",
            "rounds the Fahrenheit value to the nearest whole degree instead of cutting it toward zero", "1"},
        {"temperature", "temperature_one_decimal", "wrong answer", "prints one decimal instead of two", "0"},
        {"scale_gap", "scale_gap_double", "wrong answer",
            "reads the factor into a double and multiplies in double instead of float" + doubles, ""},
        {"scale_gap", "scale_gap_round_nearest", "wrong answer",
            "rounds the product to the nearest integer instead of cutting it toward zero", ""},
        // -1 hundredths: the floor of -1 / 106 is -1, which leaves 105.
        {"shopper", "shopper_floor_division", "wrong answer",
            "divides rounding down (floor, as Python's // and %) instead of toward zero", ""},
        // (0 + 1) * (1 - 0) / 2 is 0, where the one hour 1 strikes once.
        {"chime_count", "chime_count_hours_minus_one", "wrong answer", "counts b - a hours instead of b - a + 1",
            "0 1"},
        // 1440 minutes is the first count whose hour, counted from 1, is 24.
        {"minutes_clock", "minutes_clock_24_00", "wrong answer",
            "counts the hours from 1 to 24, printing 24:00 instead of 00:00 at the turn of a day", "1440"},
        {"segment_rotate", "segment_rotate_no_newline", "wrong answer", "prints no newline after its last line", ""},
        {"point_move", "point_move_trailing_blank", "wrong answer", "ends its lines with a blank before the newline",
            ""},
        {"pair_swap", "pair_swap_crash_on_zero", "killed by SIGSEGV", "", "0 0"},
        {"monday", "monday_exit_3_on_same_day", "exit status 3", "", "0 0"},
        {"digit_reverse", "digit_reverse_endless_on_negative", "too much output (more than 64 KiB)", "", "-1"},
        {"segment_mirror", "segment_mirror_sleep_on_negative", "timed out after 0.1 s", "", "-1 0 0 0"},
        // Its answers are wrong from noon on, each in its own way, and no mistake known prints them.
        {"minutes_clock", "minutes_clock_twelve_hour_clock", "wrong answer", "", "720"},
    };
    for (const Mistake& mistake : mistakes) {
        SCOPED_TRACE(mistake.candidate);
        const std::string path = candidate("mistakes/" + mistake.candidate);
        const Result result = run(mistake.program, "",
            {.args = {"--check", "-n", "300", "--seed", "3", "--timeout", "0.1", "-j", "8", path}});
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.err, "");
        EXPECT_NE(result.out.find("\nproblem "), std::string::npos) << result.out;
        EXPECT_NE(result.out.find(": " + mistake.failure + "\n"), std::string::npos) << result.out;
        const std::string hint = "Likely mistake: every answer it printed is what a solution prints that ";
        if (mistake.hint.empty()) {
            EXPECT_EQ(result.out.find("Likely mistake"), std::string::npos) << result.out;
        } else {
            EXPECT_NE(unfilled(result.out).find(hint + mistake.hint + ".\n"), std::string::npos) << result.out;
        }
        EXPECT_TRUE(last_line(result.out).ends_with(" failed; to repeat this check: --seed 3\n")) << result.out;

        // The simplest problem shown really fails: run alone, the candidate does not print what
        // the program prints, or does not end well.
        std::string simplest = input_after(result.out, "the simplest problem found that fails the same way: ");
        if (simplest.empty())
            simplest = input_after(result.out, "\nproblem ");
        if (!mistake.simplest.empty()) {
            EXPECT_EQ(simplest, mistake.simplest);
        }
        if (mistake.failure.starts_with("wrong answer") || mistake.failure.starts_with("killed") ||
            mistake.failure.starts_with("exit")) {
            const Result alone = run(path, simplest + "\n");
            const Result right = run(mistake.program, simplest + "\n");
            EXPECT_TRUE(alone.out != right.out || alone.status != 0) << simplest;
        }
    }
}

namespace {

// A mistake a program declares of its exercise, by the phrase --check names it with, and a
// candidate in tests/check/mistakes that makes it and nothing else.
struct DeclaredMistake {
    std::string_view program;
    std::string_view candidate;
    std::string_view what;
    std::string_view said = {}; // where the hint says more than that
};

// Every mistake of every program, in the order each program declares them.
constexpr DeclaredMistake declared_mistakes[] = {
    {"triangle_area", "triangle_area_double", "computes in double instead of float",
        "computes in double instead of float (as Python's float and JavaScript's number do: they are doubles)"},
    {"triangle_area", "triangle_area_paired_factors",
        "multiplies Heron's product as two pairs, s(s - ab) times (s - bc)(s - ac)"},
    {"triangle_area", "triangle_area_cross_product",
        "computes the exact area, half the cross product, instead of Heron's formula in float"},
    {"triangle_area", "triangle_area_two_decimals", "prints two decimals instead of three"},
    {"segment_mirror", "segment_mirror_y_axis", "reflects across the y axis, changing the sign of x instead of y"},
    {"segment_mirror", "segment_mirror_every_sign", "changes the sign of every coordinate"},
    {"segment_mirror", "segment_mirror_by_value", "prints the segment as it was read"},
    {"point_move", "point_move_subtracts", "subtracts the offset instead of adding it"},
    {"point_move", "point_move_crossed", "adds dy to x and dx to y"},
    {"segment_rotate", "segment_rotate_points_exchanged", "exchanges the two points, x2 y2 x1 y1"},
    {"segment_rotate", "segment_rotate_xy_exchanged", "exchanges x and y in each point, y1 x1 y2 x2"},
    {"segment_rotate", "segment_rotate_as_read", "prints the coordinates as they were read"},
    {"digit_reverse", "digit_reverse_floor_division",
        "divides rounding down (floor, as Python's // and %) instead of toward zero"},
    {"digit_reverse", "digit_reverse_no_trace", "prints only the reversed number, without the line for each place"},
    {"pair_swap", "pair_swap_by_value", "prints the two numbers in the order they were read"},
    {"pair_swap", "pair_swap_no_temporary",
        "copies one number over the other instead of exchanging them, through no temporary"},
    {"temperature", "temperature_double", "computes in double instead of float",
        "computes in double instead of float (as Python's float and JavaScript's number do: they are doubles)"},
    {"temperature", "temperature_times_1_8",
        "multiplies by 9/5 as one factor, 1.8, instead of by 9 and then dividing by 5"},
    {"temperature", "temperature_round_nearest",
        "rounds the Fahrenheit value to the nearest whole degree instead of cutting it toward zero"},
    {"temperature", "temperature_floor", "cuts the Fahrenheit value down (floor) instead of toward zero"},
    {"temperature", "temperature_integer_division", "divides 9 by 5 and 5 by 9 as integers, which gives 1 and 0"},
    {"temperature", "temperature_one_decimal", "prints one decimal instead of two"},
    {"temperature", "temperature_three_decimals", "prints three decimals instead of two"},
    {"minutes_clock", "minutes_clock_whole_days", "does not drop whole days: the hour goes on past 23"},
    {"minutes_clock", "minutes_clock_no_zeros", "does not fill the hour and the minute with zeros to two digits"},
    {"minutes_clock", "minutes_clock_blanks", "fills the hour and the minute with blanks instead of zeros"},
    {"minutes_clock", "minutes_clock_24_00",
        "counts the hours from 1 to 24, printing 24:00 instead of 00:00 at the turn of a day"},
    {"shopper", "shopper_floor_division", "divides rounding down (floor, as Python's // and %) instead of toward zero"},
    {"shopper", "shopper_hundredths_first", "reads the hundredths first and the whole units second"},
    {"monday", "monday_no_plus_one", "leaves out the + 1 that counts the first Monday"},
    {"monday", "monday_rounding_up", "counts whole weeks rounding up, (last - first + 6) / 7"},
    {"monday", "monday_monday_first", "reads the Monday first and the last day second"},
    {"scale_gap", "scale_gap_double", "reads the factor into a double and multiplies in double instead of float",
        "reads the factor into a double and multiplies in double instead of float (as Python's float and "
        "JavaScript's number do: they are doubles)"},
    {"scale_gap", "scale_gap_round_nearest",
        "rounds the product to the nearest integer instead of cutting it toward zero"},
    {"scale_gap", "scale_gap_floor", "cuts the product down (floor) instead of toward zero"},
    {"scale_gap", "scale_gap_signed", "prints the difference s - n without taking its absolute value"},
    {"chime_count", "chime_count_hours_minus_one", "counts b - a hours instead of b - a + 1"},
    {"chime_count", "chime_count_halves_first", "halves a + b before multiplying, which loses the half of an odd sum"},
    {"chime_count", "chime_count_from_one", "sums from 1 to b, leaving out the first hour a"},
};

void PrintTo(const DeclaredMistake& mistake, std::ostream* out)
{
    *out << mistake.candidate;
}

// The sentences of the report's "Likely mistake" lines, each joined again where it was filled.
std::vector<std::string> likely_mistakes(const std::string& report)
{
    const std::string text = unfilled(report);
    const std::string label = "\nLikely mistake: ";
    std::vector<std::string> sentences;
    for (std::size_t at = text.find(label); at != std::string::npos; at = text.find(label, at + 1)) {
        const std::size_t start = at + label.size();
        sentences.push_back(text.substr(start, text.find('\n', start) - start));
    }
    return sentences;
}

std::string candidate_name(const testing::TestParamInfo<DeclaredMistake>& mistake)
{
    return std::string(mistake.param.candidate);
}

class Mistaken : public testing::TestWithParam<DeclaredMistake> { };

} // namespace

TEST_P(Solution, DeclaresNoMistakeWithoutACandidateThatMakesIt)
{
    // What the program declares, as its describe tool lists it, against the table of candidates.
    const std::string name(GetParam().name);
    const Result listed = run(std::string(DESCRIBE_DIR) + "/" + name + "_describe", "", {.args = {"mistakes"}});
    ASSERT_EQ(listed.status, 0) << listed.err;
    std::string tabled;
    for (const DeclaredMistake& mistake : declared_mistakes)
        if (mistake.program == name)
            tabled.append(mistake.what).append("\n");
    EXPECT_EQ(listed.out, tabled);
}

TEST_P(Mistaken, ItsCandidateIsToldThatMistakeAndNoOther)
{
    const DeclaredMistake& mistake = GetParam();
    const Result result = run(mistake.program, "",
        {.args = {"--check", "-n", "300", "--seed", "3", "-j", "8",
             candidate("mistakes/" + std::string(mistake.candidate))}});
    EXPECT_EQ(result.status, 1) << result.out;
    EXPECT_EQ(result.err, "");
    const std::vector<std::string> expected = {"every answer it printed is what a solution prints that " +
        std::string(mistake.said.empty() ? mistake.what : mistake.said) + "."};
    EXPECT_EQ(likely_mistakes(result.out), expected) << result.out;
}

INSTANTIATE_TEST_SUITE_P(EveryDeclared, Mistaken, testing::ValuesIn(declared_mistakes), candidate_name);

TEST(Check, TriesTheEdgesOfTheExerciseOnEverySeed)
{
    // Solutions wrong only at an edge: a Monday 8 days after the last day, counted by Python's
    // floor division (0 8 prints 0, not -1), and a sum of exactly one price (1 6 buys one item).
    struct WrongAtAnEdge {
        std::string program;
        std::string candidate;
        std::string input; // the smallest problem at that edge
    };
    for (const WrongAtAnEdge& edge : {WrongAtAnEdge{"monday", "monday_floor_division", "0 8"},
             WrongAtAnEdge{"shopper", "shopper_affords_none_at_one_price", "1 6"}}) {
        for (const std::string seed : {"1", "2", "77", "123456789"}) {
            SCOPED_TRACE(edge.candidate + " --seed " + seed);
            const Result result = run(edge.program, "",
                {.args = {"--check", "-n", "10", "--seed", seed, candidate("edges/" + edge.candidate)}});
            EXPECT_EQ(result.status, 1) << result.out;
            // Shown as the simplest failure, or as the first where none is simpler.
            std::string simplest = input_after(result.out, "the simplest problem found that fails the same way: ");
            if (simplest.empty())
                simplest = input_after(result.out, "\nproblem ");
            EXPECT_EQ(simplest, edge.input) << result.out;
        }
    }
}

TEST(Check, ShrinksEachKindOfFailureWithinItsKind)
{
    // Squares taken in int: where one passes the range of int, the area is not a number; where
    // one only passes 2^24, its digits differ. Each kind is shrunk to a problem of its own kind.
    for (const std::string seed : {"1", "2", "3"}) {
        SCOPED_TRACE(seed);
        const std::string path = candidate("kinds/triangle_area_int_squares");
        const Result result = run("triangle_area", "", {.args = {"--check", "-n", "300", "--seed", seed, path}});
        EXPECT_EQ(result.status, 1);
        const auto received_after = [&](const std::string& title) {
            const std::size_t block = result.out.find(title);
            const std::size_t at = result.out.find("  received: ", block);
            return block == std::string::npos ? std::string() : result.out.substr(at, result.out.find('\n', at) - at);
        };
        const bool first_is_nan = received_after("\nproblem ").find("nan") != std::string::npos;
        const std::string same = received_after("the simplest problem found that fails the same way: ");
        const std::string other = received_after("the simplest problem found that fails as problem ");
        ASSERT_FALSE(other.empty()) << result.out;
        EXPECT_EQ(same.find("nan") != std::string::npos, first_is_nan) << result.out;
        EXPECT_EQ(other.find("nan") != std::string::npos, !first_is_nan) << result.out;
    }
}

TEST(Check, ShrinkingRunsNoSimplerProblemAfterOneThatFailsTheSameWay)
{
    // A candidate that gets every problem wrong, and notes each line it is given. Problem 1 is
    // the example, 1 2; the problems one step simpler, in their order, are 1 0, then 0 2 and 1 1.
    // One run at a time, 1 0 fails as the rest would, so it is the only one run; from 1 0 only
    // 0 0 is simpler, and from 0 0 nothing is.
    const TemporaryFolder folder;
    ASSERT_FALSE(folder.path().empty());
    const std::string given = folder / "given";
    const Result result = run("pair_swap", "",
        {.args = {"--check", "-n", "5", "--seed", "1", "-j", "1", "--", "sh", "-c",
             R"(read line; echo "$line" >>"$0"; echo wrong)", given}});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(input_after(result.out, "the simplest problem found that fails the same way: "), "0 0") << result.out;
    const std::vector<std::string> lines = lines_of(contents_of(given));
    ASSERT_EQ(lines.size(), 7U);
    EXPECT_EQ(lines[0], "1 2");
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 5, lines.end()), (std::vector<std::string>{"1 0", "0 0"}));
}

TEST(Check, AFailureShowsTheLineOfStandardErrorThatNamesTheError)
{
    // As a Python trace ends: with the line that names the error, after the first.
    const std::string trace = "echo 'Traceback (most recent call last):' >&2; echo '  File \"x.py\", line 3' >&2; "
                              "echo 'ZeroDivisionError: division by zero' >&2; exit 1";
    const Result result = run("pair_swap", "", {.args = {"--check", "-n", "3", "--", "sh", "-c", trace}});
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.out.find("  stderr:   \"Traceback (most recent call last):\"\n"
                              "            ...\n"
                              "            \"ZeroDivisionError: division by zero\"\n"),
        std::string::npos)
        << result.out;
    // One line alone is shown once.
    const Result one =
        run("pair_swap", "", {.args = {"--check", "-n", "3", "--", "sh", "-c", "echo oops >&2; exit 1"}});
    EXPECT_NE(one.out.find("  stderr:   \"oops\"\n  repeat:"), std::string::npos) << one.out;
}

TEST(Check, HintsNeedNoCopyOfAMistake)
{
    // What wrong answers have in common, said without a mistake the program knows: pair_swap
    // solutions in the shell, each wrong in one way.
    struct Hinted {
        std::string script;
        std::string hint; // the sentence after "Likely mistake: ", up to its first colon
    };
    const std::vector<Hinted> hinted = {
        {R"(read a b; echo "$b" $((a + 1)))", "off by one"},
        {R"(read a b; echo "$b" $((-a)))", "a sign"},
        {R"(read a b; if [ "$a" -lt 0 ]; then echo "$b" 0; else echo "$b $a"; fi)",
            "only problems with a negative number fail"},
        {R"(read a b; if [ "$b" -eq 0 ]; then echo 7 "$a"; else echo "$b $a"; fi)", "only problems with a zero fail"},
    };
    for (const Hinted& each : hinted) {
        SCOPED_TRACE(each.script);
        const Result result =
            run("pair_swap", "", {.args = {"--check", "-n", "300", "--seed", "4", "--", "sh", "-c", each.script}});
        EXPECT_EQ(result.status, 1);
        EXPECT_NE(unfilled(result.out).find("Likely mistake: " + each.hint + ":"), std::string::npos) << result.out;
    }
}

TEST(Check, ANeverReadingCandidateIsToldSoAndCannotKillTheChecker)
{
    // It exits before its input is written, which then fails with EPIPE, not SIGPIPE.
    const Result result = run("chime_count", "",
        {.args = {"--check", "-n", "200", "--seed", "2", candidate("mistakes/chime_count_never_reads")}});
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(unfilled(result.out)
                  .find("Likely mistake: it printed the same answer to every problem: does it read "
                        "its standard input?\n"),
        std::string::npos)
        << result.out;
}

TEST(Check, ACandidateThatPrintsNothingOnStandardOutputIsToldSoAndWhatItWroteOnStandardError)
{
    // Not that it prints the same answer to every problem: it prints none.
    const std::vector<std::pair<std::string, std::string>> candidates = {
        // Its answer to the first problem, the example 1 2, on standard error.
        {candidate("mistakes/pair_swap_answer_on_stderr"),
            R"(it printed nothing on standard output, and on standard error "2 1\n" to problem 1.)"},
        {"true", "it printed nothing on standard output or standard error."},
    };
    for (const auto& [command, hint] : candidates) {
        SCOPED_TRACE(command);
        const Result result = run("pair_swap", "", {.args = {"--check", "-n", "50", "-j", "8", command}});
        EXPECT_EQ(result.status, 1);
        EXPECT_NE(result.out.find(": no output\n"), std::string::npos) << result.out;
        const std::string report = unfilled(result.out);
        EXPECT_NE(report.find("\nLikely mistake: " + hint + "\n"), std::string::npos) << result.out;
        EXPECT_EQ(report.find("Likely mistake", report.find("Likely mistake") + 1), std::string::npos) << result.out;
    }
}

TEST(Check, TheReportIsTheSameWhateverRunsAtOnce)
{
    const std::vector<std::string> check = {
        "--check", "-n", "400", "--seed", "5", "-j", "1", candidate("mistakes/triangle_area_double")};
    const Result alone = run("triangle_area", "", {.args = check});
    std::vector<std::string> parallel = check;
    parallel[6] = "8";
    const Result eight = run("triangle_area", "", {.args = parallel});
    EXPECT_EQ(alone.status, 1);
    EXPECT_EQ(eight.out, alone.out);
}

TEST(Check, ACommandThatCannotBeStartedIsNamedWithWhyAndExit2)
{
    for (const auto& [command, reason] :
        {std::pair<std::string, std::string>{"no_such_command_xyz", "No such file or directory"},
            {"/tmp", "Permission denied"}}) {
        const Result result = run("pair_swap", "", {.args = {"--check", command}});
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(
            result.err, std::string("pair_swap: cannot run \"").append(command).append("\": ").append(reason) + "\n");
        EXPECT_EQ(result.status, 2);
    }
}

TEST(Check, TheRepeatLineQuotesTheCommandWithNothingRawForTheTerminal)
{
    // A candidate whose file name holds an escape sequence and a quote, and an argument with a
    // newline.
    char folder[] = "/tmp/check-repeat-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string name = std::string(folder) + "/it's\x1b[2J";
    std::filesystem::create_symlink(candidate("mistakes/chime_count_hours_minus_one"), name);
    const Result result = run("chime_count", "", {.args = {"--check", "-n", "20", "--seed", "1", name, "a\nb"}});
    std::filesystem::remove_all(folder);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out.find('\x1b'), std::string::npos) << result.out;
    const std::string repeat = " | $'" + std::string(folder) + "/it\\'s\\x1b[2J' $'a\\x0ab'\n";
    EXPECT_NE(result.out.find("  repeat:   echo 1 12" + repeat), std::string::npos) << result.out;
}

TEST(Check, ACommandThatCannotRunIsToldWhatIsWrongWithIt)
{
    // In a folder of its own: a solution named without ./, a script with no #! line, one saved
    // with Windows line ends, one whose interpreter is not there; and two with control
    // characters in their names, which the command lines suggested quote as a shell reads them.
    char folder[] = "/tmp/check-cannot-run-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string at = std::string(folder) + "/";
    const auto script = [&](const std::string& name, const std::string& text) {
        std::ofstream(at + name) << text;
        std::filesystem::permissions(at + name, std::filesystem::perms::owner_all);
    };
    script("sol", "#!/bin/sh\nread a b; echo \"$b $a\"\n");
    script("nohash.py", "import sys\nprint(1)\n");
    script("crlf.sh", "#!/bin/sh\r\nread a b\r\n");
    script("missing", "#!/usr/bin/no-such-interpreter\n");
    script("\001ctl", "#!/bin/sh\nread a b; echo \"$b $a\"\n");
    script("ns\x1bY", "read a b; echo \"$b $a\"\n");
    struct Told {
        std::string command;
        std::string message;
    };
    const std::vector<Told> told = {
        {"sol", "\"sol\": No such file or directory; did you mean ./sol?"},
        {at + "nohash.py",
            "\"" + at +
                "nohash.py\": Exec format error; it has no #! line: run it with its interpreter, as in "
                "--check python3 " +
                at + "nohash.py"},
        {at + "crlf.sh",
            "\"" + at +
                "crlf.sh\": No such file or directory; its #! line ends with a carriage return: it was saved "
                "with Windows line ends"},
        {at + "missing",
            "\"" + at +
                "missing\": No such file or directory; the interpreter its #! line names is not "
                "there: \"/usr/bin/no-such-interpreter\""},
        {"\001ctl", R"("\x01ctl": No such file or directory; did you mean $'./\x01ctl'?)"},
        {at + "ns\x1bY",
            "\"" + at +
                "ns\\x1bY\": Exec format error; it has no #! line: run it with its interpreter, as in --check " +
                "its interpreter $'" + at + "ns\\x1bY'"},
    };
    const std::string here = std::filesystem::current_path();
    std::filesystem::current_path(folder);
    for (const Told& each : told) {
        const Result result = run("pair_swap", "", {.args = {"--check", "-n", "2", each.command}});
        EXPECT_EQ(result.err, "pair_swap: cannot run " + each.message + "\n");
        EXPECT_EQ(result.status, 2);
        // --grade's summary says the same of it, in its line; beside another solution, since of
        // several one that cannot be started is left out and the others go on. (A SOLUTION named
        // without a folder is the file here, which --grade runs.)
        if (each.command.find('/') == std::string::npos)
            continue;
        const Result graded = run("pair_swap", "", {.args = {"--grade", "-n", "2", each.command, "/nonexistent/x"}});
        EXPECT_NE(graded.out.find("  FAIL  cannot run " + each.message + "\n"), std::string::npos) << graded.out;
        EXPECT_EQ(graded.status, 2);
    }
    std::filesystem::current_path(here);
    std::filesystem::remove_all(folder);
}

TEST(Check, TheCommandIsFoundOnPathAndGetsItsOwnArguments)
{
    // Options after COMMAND are its own: here the shell's, which runs the solution.
    const std::string script = "exec \"$0\"";
    const Result result = run("pair_swap", "",
        {.args = {"--check", "-n", "50", "--", "sh", "-c", script, candidate("solutions/pair_swap"), "--seed"}});
    EXPECT_EQ(result.status, 0) << result.out << result.err;
}

TEST(Check, NoDescriptorOfTheCheckerReachesTheCommand)
{
    // The checker itself is given one more open descriptor, as a shell may leave it.
    const int inherited = fcntl(2, F_DUPFD, 10);
    ASSERT_GE(inherited, 0);
    const Result result = run("pair_swap", "", {.args = {"--check", "-n", "50", candidate("pair_swap_descriptors")}});
    close(inherited);
    EXPECT_EQ(result.status, 0) << result.out;
}

TEST(Check, AnInterruptStopsEveryRunOfTheCommand)
{
    // A copy of its own, so that no other test's runs of the same candidate are counted.
    char folder[] = "/tmp/check-interrupt-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string sleeper = std::string(folder) + "/sleeper";
    std::filesystem::copy_file(candidate("mistakes/segment_mirror_sleep_on_negative"), sleeper);
    Coprocess checker("segment_mirror", {"--check", "-n", "100", "--timeout", "30", "-j", "4", sleeper});
    // Runs that sleep for ten seconds are going.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (processes_running(sleeper) < 2 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_GE(processes_running(sleeper), 2);
    checker.signal(SIGINT);
    const Result result = checker.finish();
    EXPECT_EQ(result.status, 128 + SIGINT);
    EXPECT_EQ(result.err, "segment_mirror: interrupted; every run of the command has been stopped\n");
    EXPECT_EQ(processes_running(sleeper), 0);
    std::filesystem::remove_all(folder);
}
