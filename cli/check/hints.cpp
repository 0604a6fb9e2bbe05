#include "cli/check/hints.h"

#include "cli/check/verdict.h"
#include "cli/explain/explain.h"
#include "cli/io/output.h"
#include "cli/text/quote.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>

namespace cli::detail {

namespace {

// How much of what a candidate wrote on standard error a sentence quotes.
constexpr std::size_t shown_error_bytes = 100;

// Mistakes any solution can make in how it writes its lines, as what it would print instead of
// the right answer.
struct LayoutMistake {
    std::string_view what;
    std::string (*print)(std::string_view answer);
};

std::string replaced(std::string_view text, std::string_view from, std::string_view to)
{
    std::string out;
    for (std::size_t at = 0;;) {
        const std::size_t next = text.find(from, at);
        out.append(text.substr(at, next - at));
        if (next == std::string_view::npos)
            return out;
        out.append(to);
        at = next + from.size();
    }
}

constexpr LayoutMistake layout_mistakes[] = {
    {"prints no newline after its last line",
        [](std::string_view answer) { return std::string(answer.substr(0, answer.size() - 1)); }},
    {"ends its lines with a blank before the newline",
        [](std::string_view answer) { return replaced(answer, "\n", " \n"); }},
    {"leaves out the blank at the end of a line",
        [](std::string_view answer) { return replaced(answer, " \n", "\n"); }},
    {"ends its lines with a carriage return and a newline (\\r\\n)",
        [](std::string_view answer) { return replaced(answer, "\n", "\r\n"); }},
};

// The kinds of numbers a problem may have that solutions go wrong on, as a phrase to follow
// "problems with", and whether a number is one.
struct NumberKind {
    std::string_view what;
    bool (*is)(double value);
};

constexpr NumberKind number_kinds[] = {
    {"a number at an end of the int range", [](double v) { return v <= -2147483645.0 || v >= 2147483644.0; }},
    {"a number beyond 2^24, where a float does not hold every int", [](double v) { return std::fabs(v) > 16777216.0; }},
    {"a negative number", [](double v) { return v < 0; }},
    {"a zero", [](double v) { return v == 0; }},
};

// How the words of a wrong answer differ from the expected ones: each pair that differs is
// handed to `differ`, which says whether it is of the way looked for; false where the answer has
// other words or lines than numbers that differ.
template <typename Differ>
bool differs_only(std::string_view expected, std::string_view received, Differ differ)
{
    const std::vector<std::string_view> want = words_of(expected);
    const std::vector<std::string_view> got = words_of(received);
    if (want.size() != got.size() || std::ranges::count(expected, '\n') != std::ranges::count(received, '\n'))
        return false;
    bool any = false;
    for (std::size_t i = 0; i < want.size(); ++i) {
        if (want[i] == got[i])
            continue;
        const std::optional<double> e = number_in(want[i]);
        const std::optional<double> r = number_in(got[i]);
        if (!e || !r || !differ(want[i], *e, *r))
            return false;
        any = true;
    }
    return any;
}

// How many digits a number's word has after its point.
std::size_t decimals_of(std::string_view word)
{
    const std::size_t point = word.find('.');
    return point == std::string_view::npos ? 0 : word.size() - point - 1;
}

// Whether a number printed with decimals, `r`, is within three units of the last digit of `e`
// (its word), or of the seventh significant digit, which is as far as a float goes.
bool within_last_digits(std::string_view word, double e, double r)
{
    const double unit = std::pow(10.0, -static_cast<double>(decimals_of(word)));
    return decimals_of(word) > 0 && std::fabs(e - r) <= std::max(3 * unit, 1e-5 * std::fabs(e));
}

// Whether `received` has the words and lines of `first` and `second`, and each number of it that
// is not the second's is nearer the first's.
bool nearer_the_first(std::string_view first, std::string_view second, std::string_view received)
{
    const std::vector<std::string_view> ones = words_of(first);
    const std::vector<std::string_view> others = words_of(second);
    const std::vector<std::string_view> got = words_of(received);
    if (ones.size() != got.size() || others.size() != got.size() ||
        std::ranges::count(first, '\n') != std::ranges::count(received, '\n'))
        return false;
    for (std::size_t i = 0; i < got.size(); ++i) {
        if (got[i] == others[i] || got[i] == ones[i])
            continue;
        const std::optional<double> one = number_in(ones[i]);
        const std::optional<double> other = number_in(others[i]);
        const std::optional<double> number = number_in(got[i]);
        if (!one || !other || !number || std::fabs(*number - *one) >= std::fabs(*number - *other))
            return false;
    }
    return true;
}

// A declared mistake in double, said for learners of other languages too, whose numbers are
// doubles without a word for it.
std::string in_their_words(std::string_view what)
{
    std::string text(what);
    if (what.find("double") != std::string_view::npos)
        text += " (as Python's float and JavaScript's number do: they are doubles)";
    return text;
}

} // namespace

Hints::Hints(const Binding& binding, const Judge& judge)
    : binding_(binding), judge_(judge), program_(judge.mistakes.size(), true),
      program_explains_(judge.mistakes.size(), false), layout_(std::size(layout_mistakes), true),
      categories_(std::size(number_kinds))
{ }

void Hints::judged(std::string_view line, bool passed)
{
    std::vector<double> numbers;
    for (const std::string_view word : words_of(line))
        if (const std::optional<double> number = number_in(word))
            numbers.push_back(*number);
    for (std::size_t k = 0; k < categories_.size(); ++k) {
        Tally& tally = std::ranges::any_of(numbers, number_kinds[k].is) ? categories_[k].in : categories_[k].out;
        ++(passed ? tally.passed : tally.failed);
    }
}

void Hints::saw(std::uint64_t index, std::string_view line, std::string_view expected, std::string_view received,
    std::string_view error)
{
    const bool wrong = expected != received;
    wrong_answers_ += wrong;
    if (wrong) {
        // A solution in double prints what the steps print in double where they part from float,
        // or, where it takes them in another order, something nearer that than the float's answer:
        // where the steps lose most of their digits (a thin triangle), far nearer.
        if (in_double_) {
            const std::optional<std::string> in_double = printed_in_double(binding_, line);
            in_double_ = in_double && *in_double != expected && nearer_the_first(*in_double, expected, received);
        }
        close_ = close_ && differs_only(expected, received, within_last_digits);
        off_by_one_ = off_by_one_ && differs_only(expected, received, [](std::string_view word, double e, double r) {
            return decimals_of(word) == 0 && std::fabs(e - r) == 1;
        });
        other_sign_ = other_sign_ &&
            differs_only(expected, received, [](std::string_view, double e, double r) { return e != 0 && r == -e; });
    }
    for (std::size_t i = 0; i < program_.size(); ++i) {
        if (!program_[i])
            continue;
        // A mistake that prints nothing cannot say what it would print here: it neither gains
        // nor loses by the problem.
        mistaken_.clear();
        standard_output.send_to(&mistaken_);
        judge_.print_mistake(i, line);
        standard_output.flush();
        program_[i] = mistaken_.empty() || mistaken_ == received;
        program_explains_[i] = program_explains_[i] || (!mistaken_.empty() && wrong);
    }
    for (std::size_t i = 0; i < layout_.size(); ++i)
        layout_[i] = layout_[i] && layout_mistakes[i].print(expected) == received;
    // The same answer printed to problems whose answers differ.
    if (answers_ == 0) {
        first_answer_ = received;
        first_expected_ = expected;
    }
    same_answer_ = same_answer_ && received == first_answer_;
    different_expected_ = different_expected_ || expected != first_expected_;
    no_output_ = no_output_ && received.empty();
    if (no_output_ && !error.empty() && index < error_index_) {
        error_index_ = index;
        error_ = error;
    }
    ++answers_;
}

std::vector<std::string> Hints::sentences() const
{
    std::vector<std::string> found;
    if (wrong_answers_ == 0)
        return found;
    const std::string lead = "every answer it printed is what a solution prints that ";
    for (std::size_t i = 0; i < program_.size(); ++i)
        if (program_[i] && program_explains_[i])
            found.push_back(lead + in_their_words(judge_.mistakes[i]) + ".");
    for (std::size_t i = 0; i < layout_.size(); ++i)
        if (layout_[i])
            found.push_back(lead + std::string(layout_mistakes[i].what) + ".");
    if (found.empty() && no_output_) {
        // Every answer was wrong then: an answer is never empty.
        if (error_index_ == UINT64_MAX)
            found.emplace_back("it printed nothing on standard output or standard error.");
        else
            found.push_back("it printed nothing on standard output, and on standard error " +
                quoted(error_, Quoting::report, shown_error_bytes) + " to problem " + std::to_string(error_index_ + 1) +
                ".");
    }
    const std::string name(binding_.program.name);
    if (found.empty() && in_double_) {
        found.push_back("it computes in double: every wrong answer is what the exercise's own steps print when "
                        "carried out in double, as a C double, Python's float or JavaScript's number carries them, "
                        "or nearer that than to the answer in float. The exercise rounds every step to single "
                        "precision, a float, in a fixed order. `" +
            name + " --explain` shows each step of a problem both ways, and `man " + name +
            "` (ALGORITHM, OTHER LANGUAGES) how to round to float in other languages.");
    }
    if (found.empty() && close_) {
        found.push_back("close, but not exact: every wrong answer differs from the expected one only in its last "
                        "digits. The exercise rounds every step to single precision, a float, in a fixed order; "
                        "the same steps in double, as a C double, Python's float or JavaScript's number compute "
                        "them, give other last digits. `" +
            name + " --explain` shows each step of a problem both ways, and `man " + name +
            "` (ALGORITHM) how to round to float in other languages.");
    }
    if (found.empty() && off_by_one_)
        found.emplace_back("off by one: every wrong answer is the expected one with a number one more or one less.");
    if (found.empty() && other_sign_)
        found.emplace_back("a sign: every wrong answer is the expected one with the sign of a number changed.");
    if (found.empty() && same_answer_ && different_expected_ && answers_ >= 3)
        found.emplace_back("it printed the same answer to every problem: does it read its standard input?");
    // Or the one kind of number that every failed problem has, where every other passed.
    for (std::size_t k = 0; k < categories_.size() && found.empty(); ++k) {
        const Category& category = categories_[k];
        if (category.in.failed == 0 || category.out.failed != 0 || category.out.passed == 0)
            continue;
        found.push_back("only problems with " + std::string(number_kinds[k].what) + " fail: " +
            std::to_string(category.in.failed) + " of the " + std::to_string(category.in.failed + category.in.passed) +
            " such problems, while all " + std::to_string(category.out.passed) + " others pass.");
        break;
    }
    return found;
}

} // namespace cli::detail
