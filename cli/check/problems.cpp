#include "cli/check/problems.h"

#include "cli/check/draw.h"
#include "cli/check/line.h"
#include "cli/io/input.h"
#include "cli/io/output.h"
#include "cli/run/answer.h"
#include "cli/run/reader.h"

#include <algorithm>
#include <chrono>

#include <sys/random.h>
#include <unistd.h>

namespace cli::detail {

namespace {

char check_output_buffer[Output::capacity];
constinit Output the_check_output(check_output_buffer);

// The numbers of a program's example, one blank between each two, as the other problems are.
std::string example_line(const Program& program)
{
    std::string text;
    for (std::string_view rest = program.example_input; !rest.empty();) {
        const std::size_t start = rest.find_first_not_of(" \t\n");
        if (start == std::string_view::npos)
            break;
        rest.remove_prefix(start);
        const std::size_t end = std::min(rest.find_first_of(" \t\n"), rest.size());
        text.append(text.empty() ? "" : " ").append(rest.substr(0, end));
        rest.remove_prefix(end);
    }
    return text;
}

// A problem anywhere in the range: every int as likely, a decimal of any size.
std::string anywhere(const Binding& binding, Draw& draw)
{
    std::vector<std::string> numbers;
    for (const Kind kind : binding.kinds)
        numbers.push_back(kind == Kind::integer ? std::to_string(draw.any()) : draw.decimal());
    return joined(numbers);
}

} // namespace

Output& check_output()
{
    return the_check_output;
}

Outcome answer_of(const Binding& binding, std::string_view line, std::string& text)
{
    text.clear();
    standard_output.send_to(&text);
    Input input(standard_output, line, line.size());
    NumberReader reader(input, true, binding.kinds.size());
    const Outcome outcome = binding.answer(reader);
    standard_output.flush();
    return outcome;
}

bool allowed(const Binding& binding, const Judge& judge, std::string_view line)
{
    static std::string ignored;
    return judge.defined(line) && answer_of(binding, line, ignored) == Outcome::answered;
}

std::uint64_t random_seed()
{
    std::uint64_t seed = 0;
    if (getrandom(&seed, sizeof seed, 0) != sizeof seed)
        seed = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
            static_cast<std::uint64_t>(getpid());
    return seed % 1000000000;
}

std::string problem_at(const Binding& binding, const Judge& judge, std::uint64_t seed, std::uint64_t index)
{
    if (index == 0)
        return example_line(binding.program);
    // Then the exercise's edges, the smallest case of each, on every seed; one the exercise is
    // not defined on, or this program does not answer, is drawn as any other.
    if (index <= judge.edges.size() && allowed(binding, judge, judge.edges[index - 1]))
        return std::string(judge.edges[index - 1]);
    // Each problem from a generator of its own, so that it depends on its index alone.
    Draw draw(Draw(seed ^ (index * 0x9e3779b97f4a7c15)).bits());
    for (int attempt = 0; attempt < 1000; ++attempt) {
        std::string line = draw.chance(15) || judge.problem == nullptr ? anywhere(binding, draw) : judge.problem(draw);
        if (allowed(binding, judge, line))
            return line;
    }
    return example_line(binding.program);
}

int generate(const Binding& binding, const Judge& judge, const Arguments& arguments, Messages& messages)
{
    const std::uint64_t seed = arguments.seed.value_or(random_seed());
    Output& out = check_output();
    for (std::uint64_t i = 0; i < arguments.count && !out.failed(); ++i) {
        out.put(problem_at(binding, judge, seed, i));
        out.put('\n');
    }
    return finish(out, messages);
}

} // namespace cli::detail
