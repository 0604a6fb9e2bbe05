/*
 * Turns the findings on one or more solutions into a single document, JSON or JUnit XML, and puts
 * it to an Output. Both writers take the program's name from the first solution, so the span must
 * hold at least one. The JSON is put out as it is formed, with a small writer that keeps track of
 * commas. The XML is gathered in strings first, because its opening tags carry totals known only
 * once every solution has been gone through. Both show the same failures: the first ones, then
 * those that `simplest_shown` leaves.
 */
#include "cli/check/formats.h"

#include "cli/check/verdict.h"
#include "cli/text/quote.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <vector>

namespace cli::detail {

namespace {

// The result has its own quote marks around it, so the callers add none.
std::string json(std::string_view text)
{
    return quoted(text, Quoting::json);
}

std::string xml(std::string_view text)
{
    return quoted(text, Quoting::xml);
}

// An attribute of an XML element, with the blank before it: name="value". A solution's name
// may hold a newline or a tab, which the value keeps, so that it reads back as the file's name.
std::string attribute(std::string_view name, std::string_view value)
{
    // Unlike the JSON quoting, the quoting for attributes leaves the marks around the value to
    // this function.
    constexpr char quote = '"';
    return std::string(" ")
        .append(name)
        .append("=")
        .append(1, quote)
        .append(quoted(value, Quoting::xml_attribute))
        .append(1, quote);
}

std::string number(double value)
{
    // The shortest form of a double takes at most 24 characters, so `to_chars` has room. It writes
    // no terminating null, hence the string made from two pointers.
    char text[32];
    return {text, std::to_chars(text, text + sizeof text, value).ptr};
}

// Whether a solution passed, failed or could not be started.
std::string_view verdict_of(const Findings& solution)
{
    // Asked first, since a solution that never ran may have no failure counted and would otherwise
    // pass.
    if (!solution.cannot_run.empty())
        return "cannot run";
    return solution.failed == 0 ? "pass" : "fail";
}

// The simplest failures the report shows, each with the problem whose kind of failure it is:
// those that are not a failure already shown.
struct Simplest {
    // Points into the solution's own `simplest`, so the Findings must outlive this and stay
    // unchanged.
    const Failure* failure;
    // Counted from 0, as `Failure::index` is; the writers add 1.
    std::uint64_t of_problem;
};

std::vector<Simplest> simplest_shown(const Findings& solution)
{
    std::vector<Simplest> shown;
    // `simplest` and `first_of_kinds` run in parallel: entry k of both is about the same kind of
    // failure.
    for (std::size_t k = 0; k < solution.simplest.size(); ++k) {
        const Failure& first = solution.first_of_kinds[k];
        // Left out only when both hold: the input is no simpler than that of the kind's first
        // failure, and that failure is itself listed. If the kind first failed at index 7 and
        // `first_failures` stops at index 4, the entry stays even with the same input, or the
        // report would not show it at all.
        if (solution.simplest[k].input == first.input &&
            std::ranges::any_of(solution.first_failures, [&](const Failure& one) { return one.index == first.index; }))
            continue;
        shown.push_back({&solution.simplest[k], first.index});
    }
    return shown;
}

// A JSON document written as it goes: each value after a comma where one came before it.
class Json {
public:
    explicit Json(Output& out) : out_(out) { }

    // Inside the new bracket nothing has been written yet, so its first item gets no comma.
    void open(char bracket)
    {
        separate();
        out_.put(bracket);
        first_ = true;
    }
    void close(char bracket)
    {
        out_.put(bracket);
        // What was just closed is itself an item of whatever encloses it, so the next item there
        // needs a comma. This holds for an empty array too, and is why one flag does for all
        // depths without a stack.
        first_ = false;
    }
    // A key of the object being written; its value comes next.
    void key(std::string_view name)
    {
        separate();
        out_.put(json(name));
        out_.put(':');
        // Keeps the comma away from between the colon and the value; writing the value clears the
        // flag again. Key a, 1, key b, 2 thus come out as "a":1,"b":2.
        first_ = true;
    }
    // Puts the text as it is, so it must already be valid JSON, such as a number, true or null;
    // other text goes through `string`.
    void value(std::string_view raw)
    {
        separate();
        out_.put(raw);
    }
    void string(std::string_view text) { value(json(text)); }
    void integer(std::uint64_t number) { value(std::to_string(number)); }

    template <typename Write>
    void object(Write write)
    {
        open('{');
        write();
        close('}');
    }

private:
    void separate()
    {
        if (!first_)
            out_.put(',');
        first_ = false;
    }

    Output& out_;
    bool first_ = true;
};

// `of_problem` is null for a failure listed in its own right. For a simplest failure it points to
// the index of the problem that fails in the same way, which adds a key. Indexes count from 0 and
// are written from 1.
void failure_json(Json& out, const Findings& solution, const Failure& failure, const std::uint64_t* of_problem)
{
    out.object([&] {
        out.key("problem");
        out.integer(failure.index + 1);
        if (of_problem != nullptr) {
            out.key("fails_as_problem");
            out.integer(*of_problem + 1);
        }
        out.key("input");
        out.string(failure.input);
        out.key("verdict");
        out.string(verdict_text(failure, solution.timeout));
        out.key("kind");
        out.string(kind_name(failure.kind));
        out.key("expected");
        out.string(failure.expected);
        // Written only where it holds, as the documents of checks without --strict have always been.
        if (failure.error_expected) {
            out.key("expected_error");
            out.value("true");
        }
        out.key("received");
        out.string(failure.received);
        out.key("difference");
        // A place is looked for only in a wrong answer; for other verdicts the key stays, with
        // null.
        if (failure.verdict == Verdict::wrong_answer) {
            const Place place = first_difference(failure.expected, failure.received);
            out.object([&] {
                out.key("line");
                out.integer(place.line);
                out.key("column");
                out.integer(place.column);
            });
        } else {
            out.value("null");
        }
        out.key("stderr");
        out.string(failure.error_last);
        out.key("stderr_first");
        out.string(failure.error_first);
        // Written only where it holds: where standard error was kept whole, the document is as it
        // has always been.
        if (failure.error_cut) {
            out.key("stderr_cut");
            out.value("true");
        }
    });
}

void solution_json(Json& out, const Findings& solution)
{
    out.object([&] {
        out.key("name");
        out.string(solution.name);
        out.key("command");
        out.open('[');
        for (char* const word : solution.command)
            out.string(word);
        out.close(']');
        out.key("verdict");
        out.string(verdict_of(solution));
        out.key("cannot_run");
        if (solution.cannot_run.empty())
            out.value("null");
        else
            out.string(solution.cannot_run);
        out.key("passed");
        // Unsigned, so `failed` must not exceed `count`.
        out.integer(solution.count - solution.failed);
        out.key("failed");
        out.integer(solution.failed);
        out.key("failures");
        out.open('[');
        for (const Failure& failure : solution.first_failures)
            failure_json(out, solution, failure, nullptr);
        out.close(']');
        out.key("simplest");
        out.open('[');
        for (const Simplest& simplest : simplest_shown(solution))
            failure_json(out, solution, *simplest.failure, &simplest.of_problem);
        out.close(']');
        out.key("likely_mistakes");
        out.open('[');
        for (const std::string& sentence : solution.likely_mistakes)
            out.string(sentence);
        out.close(']');
    });
}

} // namespace

void write_json(std::span<const Findings> solutions, std::string_view mode, Output& out)
{
    const Findings& first = solutions.front();
    const auto passed = static_cast<std::uint64_t>(
        std::ranges::count_if(solutions, [](const Findings& solution) { return verdict_of(solution) == "pass"; }));
    Json json(out);
    json.object([&] {
        json.key("version");
        json.integer(json_version);
        json.key("mode");
        json.string(mode);
        json.key("program");
        json.string(first.program);
        json.key("seed");
        json.integer(first.seed);
        json.key("problems");
        json.integer(first.count);
        json.key("timeout");
        json.value(number(first.timeout));
        if (first.small) {
            json.key("small");
            json.value("true");
        }
        if (first.strict) {
            json.key("strict");
            json.value("true");
            json.key("errors_expected");
            json.integer(first.errors_expected);
        }
        json.key("passed");
        json.integer(passed);
        json.key("failed");
        // Takes in the solutions that could not be started: with one that passes, one that fails
        // and one that cannot run, `passed` is 1 and `failed` is 2.
        json.integer(solutions.size() - passed);
        json.key("solutions");
        json.open('[');
        for (const Findings& solution : solutions)
            solution_json(json, solution);
        json.close(']');
    });
    out.put('\n');
}

void write_junit(std::span<const Findings> solutions, std::string_view mode, Output& out)
{
    const Findings& first = solutions.front();
    // Each solution's test cases: one for all its problems, then one for each failure the
    // report shows.
    std::vector<std::string> suites;
    std::size_t all_tests = 0;
    std::size_t all_failures = 0;
    std::size_t all_errors = 0;
    for (const Findings& solution : solutions) {
        std::string cases;
        // Starts at 1 for the case that stands for all the problems together.
        std::size_t tests = 1;
        std::size_t failures = 0;
        std::size_t errors = 0;
        const std::string all = std::to_string(solution.count) + " problems, seed " + std::to_string(solution.seed);
        cases += "    <testcase" + attribute("classname", first.program) + attribute("name", all);
        // JUnit tells an error, where the test could not be carried out, from a failure, where it
        // was and went wrong.
        if (!solution.cannot_run.empty()) {
            ++errors;
            cases += ">\n      <error" + attribute("message", solution.cannot_run) + "/>\n    </testcase>\n";
        } else if (solution.failed == 0) {
            cases += "/>\n";
        } else {
            ++failures;
            const std::string counts =
                std::to_string(solution.failed) + " of " + std::to_string(solution.count) + " problems failed";
            // Gathered unescaped and escaped once as a whole below; escaping the parts here as
            // well would double it.
            std::string text = counts + "\n";
            for (const std::string& sentence : solution.likely_mistakes)
                text.append("Likely mistake: ").append(sentence).append("\n");
            cases += ">\n      <failure" + attribute("message", counts) + attribute("type", "failed") + ">";
            cases.append(xml(text)).append("</failure>\n    </testcase>\n");
        }
        // Adds to the counts as well as to `cases`, so both loops must run before the suite's
        // opening tag is made. With 12 of 100 problems failed, 3 first failures and 1 simplest
        // shown, `tests` and `failures` are both 5, while the property `failed` says 12.
        const auto failing_case = [&](const Failure& failure, const std::string& title) {
            ++tests;
            ++failures;
            cases += "    <testcase" + attribute("classname", first.program) +
                attribute("name", title + failure.input) + ">\n";
            cases += "      <failure" + attribute("message", verdict_text(failure, solution.timeout)) +
                attribute("type", kind_name(failure.kind)) + ">";
            cases.append(xml(failure_text(solution, failure, title))).append("</failure>\n    </testcase>\n");
        };
        for (const Failure& failure : solution.first_failures)
            failing_case(failure, "problem " + std::to_string(failure.index + 1) + ": ");
        for (const Simplest& simplest : simplest_shown(solution))
            failing_case(*simplest.failure,
                "the simplest failing as problem " + std::to_string(simplest.of_problem + 1) + " does: ");
        all_tests += tests;
        all_failures += failures;
        all_errors += errors;
        // Made after the cases, whose counts it carries, but placed before them.
        std::string suite = "  <testsuite" + attribute("name", solution.name) +
            attribute("tests", std::to_string(tests)) + attribute("failures", std::to_string(failures)) +
            attribute("errors", std::to_string(errors)) + attribute("skipped", "0") + ">\n";
        const auto property = [&](std::string_view name, const std::string& value) {
            suite += "      <property" + attribute("name", name) + attribute("value", value) + "/>\n";
        };
        suite += "    <properties>\n";
        property("seed", std::to_string(solution.seed));
        property("problems", std::to_string(solution.count));
        property("passed", std::to_string(solution.count - solution.failed));
        property("failed", std::to_string(solution.failed));
        if (solution.small)
            property("small", "true");
        if (solution.strict) {
            property("strict", "true");
            property("errors_expected", std::to_string(solution.errors_expected));
        }
        suite += "    </properties>\n";
        suites.push_back(suite.append(cases).append("  </testsuite>\n"));
    }
    out.put(R"(<?xml version="1.0" encoding="UTF-8"?>)");
    // The totals over all suites are complete only here, which is why the suites were held back.
    out.put("\n<testsuites" + attribute("name", std::string(first.program) + " --" + std::string(mode)) +
        attribute("tests", std::to_string(all_tests)) + attribute("failures", std::to_string(all_failures)) +
        attribute("errors", std::to_string(all_errors)) + ">\n");
    for (const std::string& suite : suites)
        out.put(suite);
    out.put("</testsuites>\n");
}

} // namespace cli::detail
