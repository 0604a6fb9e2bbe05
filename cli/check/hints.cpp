#include "cli/check/hints.h"

#include "cli/io/output.h"
#include "cli/text/quote.h"

#include <iterator>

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

} // namespace

Hints::Hints(const Judge& judge)
    : judge_(judge), program_(judge.mistakes.size(), true), program_explains_(judge.mistakes.size(), false),
      layout_(std::size(layout_mistakes), true)
{ }

void Hints::saw(std::uint64_t index, std::string_view line, std::string_view expected, std::string_view received,
    std::string_view error)
{
    const bool wrong = expected != received;
    wrong_answers_ += wrong;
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
            found.push_back(lead + std::string(judge_.mistakes[i]) + ".");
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
    if (found.empty() && same_answer_ && different_expected_ && answers_ >= 3)
        found.emplace_back("it printed the same answer to every problem: does it read its standard input?");
    return found;
}

} // namespace cli::detail
