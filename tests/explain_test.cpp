#include "tests/run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

// --explain follows a problem through the program's own computation, in float and in double. On
// generated problems of every program, its explanation must end in the program's own answer,
// and the values of its named steps in double, and what they print, must be those of a plain
// double evaluation of the exercise's steps, written here apart from the program.

namespace {

// A named step and its value in double: what the exercise calls it, and the value.
struct Named {
    std::string name;
    double value;
    bool operator==(const Named&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Named& named)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.17g", named.value);
    return out << named.name << " = " << text;
}

// The double way of an exercise: its named steps in order, and what it prints.
struct InDouble {
    std::vector<Named> steps;
    std::string printed;
};

std::string printed(const char* format, double value)
{
    char text[512];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// An integer held in a double, as printf's %d prints it: -0 is 0.
std::string integer(double value)
{
    return std::to_string(static_cast<long long>(value));
}

std::vector<double> numbers_of(const std::string& line)
{
    std::vector<double> numbers;
    std::istringstream in(line);
    for (std::string token; in >> token;)
        numbers.push_back(std::strtod(token.c_str(), nullptr)); // a decimal as C's %lf reads it
    return numbers;
}

// The exercises' steps in double, as a solution in Python, JavaScript or C double computes them:
// integers exact (every one here is below 2^53), division truncated (std::trunc of the double
// quotient, exact for 32-bit numbers), remainders truncated (std::fmod).
using Evaluation = std::function<InDouble(const std::vector<double>&)>;
const std::map<std::string, Evaluation>& evaluations()
{
    static const std::map<std::string, Evaluation> in_double = {
        {"triangle_area",
            [](const std::vector<double>& n) {
                InDouble way;
                const auto dist = [&](double x1, double y1, double x2, double y2, const char* name) {
                    const double dx = std::fabs(x1 - x2);
                    const double dy = std::fabs(y1 - y2);
                    const double q = dx * dx + dy * dy;
                    const double root = std::sqrt(q);
                    way.steps.insert(way.steps.end(), {{"dx", dx}, {"dy", dy}, {"q", q}, {name, root}});
                    return root;
                };
                const double ab = dist(n[0], n[1], n[2], n[3], "ab");
                const double bc = dist(n[2], n[3], n[4], n[5], "bc");
                const double ac = dist(n[0], n[1], n[4], n[5], "ac");
                const double s = (ab + bc + ac) / 2;
                double p = (s - ab) * s;
                way.steps.push_back({"s", s});
                way.steps.push_back({"p", p});
                p = p * (s - bc);
                way.steps.push_back({"p", p});
                p = (s - ac) * p;
                way.steps.push_back({"p", p});
                const double area = p <= 0 ? 0 : std::sqrt(p);
                way.steps.push_back({"area", area});
                way.printed = printed("%.3f\n", area);
                return way;
            }},
        {"segment_mirror",
            [](const std::vector<double>& n) {
                return InDouble{{{"y1", -n[1]}, {"y2", -n[3]}},
                    integer(n[0]) + " " + integer(-n[1]) + " " + integer(n[2]) + " " + integer(-n[3]) + "\n"};
            }},
        {"point_move",
            [](const std::vector<double>& n) {
                return InDouble{
                    {{"x", n[0] + n[2]}, {"y", n[1] + n[3]}}, integer(n[0] + n[2]) + " " + integer(n[1] + n[3]) + "\n"};
            }},
        {"segment_rotate",
            [](const std::vector<double>& n) {
                return InDouble{
                    {{"old_first", n[0]}, {"old_third", n[2]}, {"x1", n[3]}, {"x2", n[1]}, {"y1", n[2]}, {"y2", n[0]}},
                    integer(n[3]) + " " + integer(n[2]) + " " + integer(n[1]) + " " + integer(n[0]) + "\n"};
            }},
        {"digit_reverse",
            [](const std::vector<double>& numbers) {
                InDouble way;
                double n = numbers[0];
                double total = 0;
                for (int i = 5; i >= 0; --i) {
                    const double p = std::pow(10.0, i);
                    const double d = std::trunc(n / p);
                    total = total + d * std::pow(10.0, 5 - i);
                    n = std::fmod(n, p) + 0.0; // +0.0: the remainder 0 of a negative n is no -0
                    way.steps.insert(way.steps.end(), {{"d", d}, {"total", total}, {"n", n}});
                    way.printed += integer(n) + " | " + integer(total) + "\n";
                }
                way.printed += integer(total) + " \n";
                return way;
            }},
        {"pair_swap",
            [](const std::vector<double>& n) {
                return InDouble{
                    {{"old_first", n[0]}, {"a", n[1]}, {"b", n[0]}}, integer(n[1]) + " " + integer(n[0]) + "\n"};
            }},
        {"temperature",
            [](const std::vector<double>& n) {
                const double tf = n[0] * 9 / 5 + 32;
                if (!(tf >= -2147483648.0 && tf < 2147483648.0)) // no int: out of range
                    return InDouble{{{"tf", tf}}, ""};
                const double whole_f = std::trunc(tf);
                const double tc2 = (whole_f - 32) * 5 / 9;
                return InDouble{
                    {{"tf", tf}, {"whole_f", whole_f}, {"tc2", tc2}}, printed("%.2f\n", tf) + printed("%.2f\n", tc2)};
            }},
        {"minutes_clock",
            [](const std::vector<double>& n) {
                InDouble way;
                double m = n[0];
                if (m < 0) {
                    m = std::fmod(m, 1440) + 1440;
                    way.steps.push_back({"m", m});
                }
                const double h = std::fmod(std::trunc(m / 60), 24);
                const double mm = std::fmod(m - 60 * h, 60);
                way.steps.insert(way.steps.end(), {{"h", h}, {"mm", mm}});
                way.printed = printed("%02.0f:", h) + printed("%02.0f\n", mm);
                return way;
            }},
        {"shopper",
            [](const std::vector<double>& n) {
                const double t = 100 * n[0] + n[1];
                const double q = std::trunc(t / 106);
                const double r = t - 106 * q;
                return InDouble{{{"t", t}, {"q", q}, {"r", r}}, integer(q) + " " + integer(r) + "\n"};
            }},
        {"monday",
            [](const std::vector<double>& n) {
                const double last = n[0];
                const double first = n[1];
                if (first > last)
                    return InDouble{{}, "0\n"};
                const double count = std::trunc((last - first) / 7) + 1;
                return InDouble{{{"count", count}}, integer(count) + "\n"};
            }},
        {"scale_gap",
            [](const std::vector<double>& n) {
                const double scaled = n[0] * n[1];
                if (!(scaled >= -2147483648.0 && scaled < 2147483648.0))
                    return InDouble{{}, ""};
                const double s = std::trunc(scaled);
                const double gap = std::fabs(s - n[0]);
                if (gap > 2147483647.0)
                    return InDouble{{{"s", s}, {"gap", gap}}, ""};
                return InDouble{{{"s", s}, {"gap", gap}}, integer(gap) + "\n"};
            }},
        {"chime_count",
            [](const std::vector<double>& n) {
                const double a = n[0];
                const double b = n[1];
                if (a > b)
                    return InDouble{{}, "0\n"};
                const double result = (a + b) * (b - a + 1) / 2;
                return InDouble{{{"result", result}}, integer(result) + "\n"};
            }},
    };
    return in_double;
}

// The fields of a table row: what stands between runs of two blanks or more.
std::vector<std::string> fields_of(const std::string& line)
{
    std::vector<std::string> fields;
    std::size_t at = line.find_first_not_of(' ');
    while (at != std::string::npos && at < line.size()) {
        std::size_t end = line.find("  ", at);
        if (end == std::string::npos)
            end = line.size();
        fields.push_back(line.substr(at, end - at));
        at = line.find_first_not_of(' ', end);
    }
    return fields;
}

// What an explanation says: the named steps with their values in double, and what each way
// prints.
struct Explained {
    std::vector<Named> in_double;
    std::string program_prints;
    std::string double_prints;
};

double value_of(const std::string& text)
{
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    EXPECT_TRUE(error == std::errc() && end == text.data() + text.size()) << "not a number: " << text;
    return value;
}

Explained parse(const std::string& text)
{
    Explained explained;
    enum class Part {
        header,
        steps,
        own_steps,
        their_steps,
        both_print,
        program_prints,
        double_prints
    } part = Part::header;
    for (const std::string& line : lines_of(text)) {
        if (line.starts_with("  step ")) {
            part = Part::steps;
            continue;
        }
        if (line.starts_with("From here the two take different steps")) {
            part = Part::own_steps;
            continue;
        }
        if (line == "In double:") {
            part = Part::their_steps;
            continue;
        }
        if (line == "Both print:" || line == "This program prints:" || line == "The same steps in double print:") {
            part = line == "Both print:"         ? Part::both_print
                : line == "This program prints:" ? Part::program_prints
                                                 : Part::double_prints;
            continue;
        }
        const bool printed_line = line.starts_with("  ") && line != "  nothing: result out of range";
        switch (part) {
        case Part::steps:
        case Part::their_steps: {
            if (!line.starts_with("  ") || line.starts_with("      "))
                break; // a note, or the end of the table
            std::vector<std::string> fields = fields_of(line);
            if (!fields.empty() && fields.back().starts_with("<-"))
                fields.pop_back();
            const std::size_t equals = fields[0].find(" = ");
            if (equals == std::string::npos || fields[0].find(' ') < equals)
                break; // no name of its own
            const std::string& value = fields.back();
            if (value == "yes" || value == "no")
                break;
            explained.in_double.push_back({fields[0].substr(0, equals), value_of(value)});
            break;
        }
        case Part::both_print:
            if (printed_line) {
                explained.program_prints += line.substr(2) + "\n";
                explained.double_prints += line.substr(2) + "\n";
            }
            break;
        case Part::program_prints:
            if (printed_line)
                explained.program_prints += line.substr(2) + "\n";
            break;
        case Part::double_prints:
            if (printed_line)
                explained.double_prints += line.substr(2) + "\n";
            break;
        default:
            break;
        }
    }
    return explained;
}

class Explain : public testing::TestWithParam<ListedProgram> { };

} // namespace

TEST_P(Explain, EndsInTheAnswerAndFollowsTheStepsInDouble)
{
    const std::string name(GetParam().name);
    const Result generated = run(name, "", {.args = {"--generate", "150", "--seed", "22"}});
    ASSERT_EQ(generated.status, 0);
    for (const std::string& problem : lines_of(generated.out)) {
        SCOPED_TRACE(problem);
        const Result explanation = run(name, problem + "\n", {.args = {"--explain"}});
        EXPECT_EQ(explanation.err, "");
        EXPECT_EQ(explanation.status, 0);
        EXPECT_TRUE(explanation.out.starts_with(name + " --explain: ")) << explanation.out;
        const Explained explained = parse(explanation.out);
        EXPECT_EQ(explained.program_prints, run(name, problem + "\n").out) << explanation.out;
        const InDouble expected = evaluations().at(name)(numbers_of(problem));
        EXPECT_EQ(explained.in_double, expected.steps) << explanation.out;
        EXPECT_EQ(explained.double_prints, expected.printed) << explanation.out;
    }
}

INSTANTIATE_TEST_SUITE_P(AllPrograms, Explain, testing::ValuesIn(programs), program_name);

TEST(Explain, NamesWhereFloatAndDoublePartAndWhatEachPrints)
{
    // The side bc is sqrt(17957) = 134.0037312913..., which float rounds to 134.003738; the
    // area in float is 66.99897003173828125 and in double 66.999999999998..., the true area 67.
    const Result result = run("triangle_area", "0 0 134 0 0 1\n", {.args = {"--explain"}});
    EXPECT_EQ(result.status, 0);
    EXPECT_NE(result.out.find("Float and double part first at bc = float(sqrt(q)).\n"), std::string::npos)
        << result.out;
    EXPECT_NE(result.out.find("the float is exactly 66.99897003173828125\n"), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("This program prints:\n  66.999\nThe same steps in double print:\n  67.000\n"),
        std::string::npos)
        << result.out;
    // Where they never part, they are said to agree; integers never part.
    const Result agreeing = run("temperature", "100\n", {.args = {"--explain"}});
    EXPECT_NE(agreeing.out.find("Float and double agree at every step.\nBoth print:\n  212.00\n  100.00\n"),
        std::string::npos)
        << agreeing.out;
}

TEST(Explain, NotesOverflowTruncationAndPythonsDivision)
{
    const std::vector<Case> cases = {
        // 65536 * 65535 leaves the int range, and wraps around to -65536 in 32 bits.
        {"chime_count:1 65535", "(in C it is undefined; most machines wrap it around to -65536)"},
        // -100 / 106 is -0.94: cut toward zero to 0, where Python's // gives -1.
        {"shopper:-1 0", "cut toward zero from -0.943396; Python's // rounds down, to -1"},
        // -61 % 1440 is -61 in C, 1379 in Python.
        {"minutes_clock:-61", "Python's % takes the divisor's: 1379"},
        // 3 * 0.333333313 is 0.99999994 in float, which int() cuts to 0.
        {"scale_gap:3 0.3333333", "cut toward zero from 0.99999994"},
        // -0.40000153 is cut to 0; rounding down would give -1.
        {"temperature:-18", "cut toward zero from -0.400001526 (rounding down, as math.floor does, gives -1)"},
        // 16777217 is the first integer a float cannot hold.
        {"triangle_area:0 0 16777217 0 0 1", "16777217 is no float: rounded to the nearest one"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        const std::size_t colon = c.input.find(':');
        const Result result = run(c.input.substr(0, colon), c.input.substr(colon + 1) + "\n", {.args = {"--explain"}});
        std::string unfilled = result.out;
        for (std::size_t at = 0; (at = unfilled.find("\n      ", at)) != std::string::npos;)
            unfilled.replace(at, 7, " ");
        EXPECT_NE(unfilled.find(c.expected), std::string::npos) << result.out;
    }
}

TEST(Explain, BadInputAndAResultOutOfRangeAsASingleRunSaysThem)
{
    for (const std::string input : {"0 0 4.5 0 0 3\n", "0 0 4\n", "0 0 4 0 0 2147483648\n"}) {
        SCOPED_TRACE(input);
        const Result single = run("triangle_area", input);
        const Result explained = run("triangle_area", input, {.args = {"--explain"}});
        EXPECT_EQ(explained.out, "");
        EXPECT_EQ(explained.err, single.err);
        EXPECT_EQ(explained.status, 1);
    }
    // Out of range: the steps, up to the one that leaves the range, then the run's message.
    const Result out_of_range = run("segment_mirror", "1 -2147483648 3 4\n", {.args = {"--explain"}});
    EXPECT_NE(out_of_range.out.find("  y1 = -y1  int   2147483648"), std::string::npos) << out_of_range.out;
    EXPECT_NE(out_of_range.out.find("Both print:\n  nothing: result out of range\n"), std::string::npos)
        << out_of_range.out;
    EXPECT_EQ(out_of_range.err, "segment_mirror: result out of range\n");
    EXPECT_EQ(out_of_range.status, 1);
}

namespace {

// A row of an explanation's tables: the table it is in ("both" for the steps the two ways
// share, "float" and "double" for those each takes on its own from where they go different
// ways), its fields, and its notes, their filled lines joined.
struct Row {
    std::string table;
    std::vector<std::string> fields;
    std::string notes;
    bool operator==(const Row&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Row& row)
{
    out << row.table << ":";
    for (const std::string& field : row.fields)
        out << " [" << field << "]";
    return out << " notes: " << row.notes;
}

std::vector<Row> rows_of(const std::string& text)
{
    std::vector<Row> rows;
    std::string table;
    for (const std::string& line : lines_of(text)) {
        if (line.starts_with("  step ")) {
            table = "both";
        } else if (line.starts_with("From here the two take different steps")) {
            table = "float";
        } else if (line == "In double:") {
            table = "double";
        } else if (!line.starts_with("  ")) {
            if (!line.empty())
                table.clear(); // past the tables
        } else if (table.empty()) {
            continue; // what a way prints
        } else if (line.starts_with("      ")) {
            std::string& notes = rows.back().notes;
            notes.append(notes.empty() ? "" : " ").append(line.substr(6));
        } else {
            rows.push_back({table, fields_of(line), ""});
        }
    }
    return rows;
}

} // namespace

TEST(Explain, ShowsTheConversionThatNoIntHolds)
{
    // The programs check that a float truncates to an int before they convert it; the conversion
    // of one that does not is the step that has no answer, shown with its value truncated, every
    // digit of it, or inf.
    const std::string beyond = "beyond the int range: no int holds it (in C the conversion is undefined), so there "
                               "is no answer: a result out of range";
    struct Beyond {
        std::string program;
        std::string input;
        int status;
        std::vector<Row> rows; // rows that must be among the explanation's
    };
    const std::vector<Beyond> cases = {
        // 2147483647 is no float: it becomes 2^31, one more than the largest int. In double it
        // stays itself, an int, and the steps go on.
        {"scale_gap", "2147483647 1", 1,
            {{"both", {"float(n) * x", "float", "2147483648", "2147483647"}, ""},
                {"float", {"int(float(n) * x)", "int", "2147483648"}, beyond},
                {"double", {"s = int(float(n) * x)", "int", "2147483647"}, ""},
                {"double", {"gap = |s - n|", "int", "0"}, ""}}},
        // In float 2e9 * 9 is 17999998976 (the tie 18e9 to even, in steps of 2048), over 5
        // 3599999744 (in steps of 256), plus 32 the same; in double 3600000032, exactly.
        {"temperature", "2000000000", 1, {{"both", {"int(tf)", "int", "3599999744", "3600000032"}, beyond}}},
        // In float 1193046400 * 9 is 10737417216, over 5 2147483392 (steps of 128), plus 32 the
        // same: an int. In double 2147483665.4, cut to 2147483665, which no int holds.
        {"temperature", "1193046463", 0,
            {{"float", {"whole_f = int(tf)", "int", "2147483392"}, ""},
                {"double", {"int(tf)", "int", "2147483665"}, ""}}},
        // The float product overflows to infinity; in double it is 2147483647 * 3e38, as
        // Python's int(2147483647 * 3e38) gives it.
        {"scale_gap", "2147483647 3e38", 1,
            {{"both", {"int(float(n) * x)", "int", "inf", "644245094100000066076680560829677477794345385984"},
                beyond}}},
        // Every digit of the float and of the double nearest -3e38, as Python's
        // int(struct.unpack('f', struct.pack('f', -3e38))[0]) and int(-3e38) give them.
        {"scale_gap", "1 -3e38", 1,
            {{"both",
                {"int(float(n) * x)", "int", "-300000000549775575777803994281145270272",
                    "-300000000000000012135895401846682943488"},
                beyond}}},
        // 3e9 is a float: both ways take the same value beyond the int range, and agree.
        {"scale_gap", "1 3e9", 1, {{"both", {"int(float(n) * x)", "int", "3000000000", "3000000000"}, beyond}}},
    };
    for (const Beyond& c : cases) {
        SCOPED_TRACE(c.program + " " + c.input);
        const Result result = run(c.program, c.input + "\n", {.args = {"--explain"}});
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(result.err, c.status == 0 ? "" : c.program + ": result out of range\n");
        const std::vector<Row> rows = rows_of(result.out);
        for (const Row& row : c.rows)
            EXPECT_NE(std::find(rows.begin(), rows.end(), row), rows.end()) << row << "\n" << result.out;
        // Not the note of a 64-bit step: the conversion is taken in no width.
        EXPECT_EQ(result.out.find("64 bits, where it is exact"), std::string::npos) << result.out;
    }
    // Where the steps are the same, they agree.
    const Result agreeing = run("scale_gap", "1 3e9\n", {.args = {"--explain"}});
    EXPECT_NE(
        agreeing.out.find("\nFloat and double agree at every step.\nBoth print:\n  nothing: result out of range\n"),
        std::string::npos)
        << agreeing.out;
}
