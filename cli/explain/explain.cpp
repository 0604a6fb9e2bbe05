/*
 * Runs a program's computation with its steps recorded on a tape, once in single precision and
 * once in double, and turns the tapes into text. follow does one run and returns the tape, the
 * printed text and the outcome; Labels writes entries as formulas, notes_of adds remarks, and
 * explanation walks both tapes side by side until their steps differ. explain applies this to
 * numbers read from the input, printed_in_double returns just what the double way prints for a
 * line, and algorithm describes the steps of the example in words. follow redirects
 * standard_output and sets the shared pointer `tape`, so its runs must come one after another.
 */
#include "cli/explain/explain.h"

#include "cli/explain/tape.h"
#include "cli/io/input.h"
#include "cli/io/output.h"
#include "cli/run/answer.h"
#include "cli/run/reader.h"
#include "cli/text/parse.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string_view>

namespace cli::detail {

namespace {

// The names of a program's numbers, "x1 y1 x2 y2" word by word.
std::vector<std::string_view> words_of(std::string_view text)
{
    // The words are views into `text`, which must outlive them. Only spaces separate words, and
    // several in a row count as one.
    std::vector<std::string_view> words;
    while (!text.empty()) {
        const std::size_t start = text.find_first_not_of(' ');
        if (start == std::string_view::npos)
            break;
        text.remove_prefix(start);
        // For the last word find gives npos, which min turns into the length of what is left.
        const std::size_t end = std::min(text.find(' '), text.size());
        words.push_back(text.substr(0, end));
        text.remove_prefix(end);
    }
    return words;
}

// One way of following the computation: its steps, what it printed, and whether it answered.
struct Followed {
    Tape tape;
    std::string printed;
    Outcome outcome = Outcome::answered;
};

// The program receives bare pointers without lengths, so `numbers` and `names` must each have an
// element for every number it takes.
Followed follow(const Binding& binding, const std::vector<ExplainedNumber>& numbers,
    const std::vector<std::string_view>& names, Way way)
{
    Followed followed;
    followed.tape.way = way;
    // noted is not handed the tape: it is reached through this pointer, which refers to a local
    // object and so is cleared before the function returns.
    tape = &followed.tape;
    standard_output.send_to(&followed.printed);
    const std::uint64_t mark = standard_output.mark();
    followed.outcome = binding.noted(numbers.data(), names.data());
    // Without an answer, whatever was written since the mark is dropped, so `printed` stays empty
    // and no half line is shown.
    if (followed.outcome != Outcome::answered)
        standard_output.take_back(mark);
    // Must come before the output is sent back to descriptor 1: text still in the buffer belongs
    // in the string, not on the real standard output.
    standard_output.flush();
    standard_output.send_to(1);
    tape = nullptr;
    return followed;
}

bool is_integer(Type type)
{
    // These two types keep their value in `whole`, the floating ones in `real`. A wide step is an
    // integer one taken in 64 bits.
    return type == Type::integer || type == Type::wide;
}

bool is_decision(Operation operation)
{
    // Relies on the four comparisons standing together in Operation, from less to greater_equal:
    // an enumerator put between them would count as a decision.
    return operation >= Operation::less && operation <= Operation::greater_equal;
}

bool is_print(Operation operation)
{
    // The result of such a step is the text it wrote, kept in the entry's `text`.
    return operation == Operation::fixed || operation == Operation::padded;
}

// The shortest text that reads back as the double: what Python and JavaScript print for it.
std::string shortest(double value)
{
    char text[64];
    // The shortest form of a double has at most 24 characters, so to_chars cannot run out of room
    // and its error needs no test.
    return {text, std::to_chars(text, text + sizeof text, value).ptr};
}

// A float with the nine significant digits that tell it from every other float, or, for a
// whole number, every digit.
std::string shown_float(double value)
{
    char text[64];
    // With %.9g alone, 1099511627776 (2 to the 40th) would read 1.09951163e+12. The bound keeps
    // the digits within the buffer and sends infinity to %.9g; NaN goes there too, being unequal
    // to itself.
    const bool whole = value == std::trunc(value) && std::fabs(value) < 1e18;
    const int size = std::snprintf(text, sizeof text, whole ? "%.0f" : "%.9g", value);
    return {text, static_cast<std::size_t>(size)};
}

// Every digit of a float, as a decimal: a float is a sum of powers of two, each with a finite
// decimal expansion, so 149 decimals hold any of them.
std::string exact_decimal(float value)
{
    // The longest text has a sign, 39 digits, the point and 149 decimals, 190 characters in all.
    char text[256];
    const int size = std::snprintf(text, sizeof text, "%.149f", static_cast<double>(value));
    std::string exact(text, static_cast<std::size_t>(std::clamp(size, 0, static_cast<int>(sizeof text) - 1)));
    // inf and nan have no point and stay as they are. Otherwise the trailing zeros go, and then a
    // point left bare: 0.5000 becomes 0.5, and 2.000 becomes 2. and then 2.
    if (exact.find('.') != std::string::npos) {
        exact.erase(exact.find_last_not_of('0') + 1);
        if (exact.back() == '.')
            exact.pop_back();
    }
    return exact;
}

// Whether a step is a conversion to int of a value that no int holds: the step that has no
// answer, a result out of range. Its `whole` cannot hold every such value (infinity, 1e30), so
// the value is its operand truncated, as a double holds it exactly.
bool beyond_int(const Entry& entry)
{
    if (entry.operation != Operation::to_integer)
        return false;
    const double truncated = std::trunc(entry.operands[0].value.real);
    // Written as a negated test so that NaN, for which both comparisons are false, counts as
    // beyond. Truncating first lets 2147483647.9 and -2147483648.5 through, since both truncate to
    // an int.
    return !(truncated >= -2147483648.0 && truncated <= 2147483647.0);
}

// Every digit of a whole double, or inf or nan.
std::string whole_text(double value)
{
    // The largest double has 309 digits, which fit with a sign.
    char text[400];
    const int size = std::snprintf(text, sizeof text, "%.0f", value);
    return {text, static_cast<std::size_t>(std::clamp(size, 0, static_cast<int>(sizeof text) - 1))};
}

// A value as the column of its way shows it.
std::string value_text(const Entry& entry, Way way)
{
    // Comes before the integer case below, which would show `whole`, and that does not hold the
    // value here.
    if (beyond_int(entry))
        return whole_text(std::trunc(entry.operands[0].value.real));
    if (is_decision(entry.operation))
        return entry.value.whole != 0 ? "yes" : "no";
    if (is_print(entry.operation))
        return entry.text;
    if (is_integer(entry.type))
        return std::to_string(entry.value.whole);
    // A step has the same type on both tapes, as same_step demands, so the type does not tell how
    // the value was computed. In the double column a step typed as a float holds a double and is
    // shown as one.
    if (entry.type == Type::single && way == Way::single)
        return shown_float(entry.value.real);
    return shortest(entry.value.real);
}

std::string_view type_text(const Entry& entry)
{
    if (is_decision(entry.operation) || is_print(entry.operation))
        return "";
    switch (entry.type) {
    // A step taken in 64 bits is still shown as an int; the note on it tells when its value leaves
    // the int range.
    case Type::integer:
    case Type::wide:
        return "int";
    case Type::single:
        return "float";
    case Type::real:
        return "double";
    }
    return "";
}

// A formula, and how tightly it binds: 0 a comparison, 1 a sum or difference, 2 a product,
// quotient or remainder, 3 anything that needs no parentheses.
struct Formula {
    std::string text;
    int precedence;
};

// Writes the steps of one tape as formulas, following the operands back from entry to entry until
// it meets a name or a bare number. It keeps a reference to the tape, which must outlive it.
class Labels {
public:
    explicit Labels(const Tape& tape) : tape_(tape) { }

    // How an entry reads where it is used: by its name, or as its formula.
    Formula used(const Operand& operand) const
    {
        // An operand that no recorded step produced has only its value to show, written out as a
        // number.
        if (operand.entry == no_entry) {
            std::string text =
                is_integer(operand.type) ? std::to_string(operand.value.whole) : shortest(operand.value.real);
            return {text, 3};
        }
        const Entry& entry = tape_.entries[operand.entry];
        // Stopping at a name keeps formulas short: once dx is named, its square reads dx * dx, not
        // |x1 - x2| * |x1 - x2|.
        if (!entry.name.empty())
            return {std::string(entry.name), 3};
        return formula(entry);
    }

    // The step as a line shows it: "dx = |x1 - x2|", or its formula alone.
    std::string step(const Entry& entry) const
    {
        // Asks for the formula directly, because used would answer with the entry's own name and
        // give "dx = dx".
        std::string text = formula(entry).text;
        if (entry.name.empty())
            return text;
        return std::string(entry.name).append(" = ").append(text);
    }

    Formula formula(const Entry& entry) const
    {
        // For a difference, precedence 1, the left operand is held against 1 and the right one
        // against 2: (a - b) - c reads a - b - c, while a - (b - c) keeps its parentheses.
        const auto binary = [&](std::string_view symbol, int precedence) {
            // Left to right: an operand on the right that binds no more tightly is
            // parenthesized, since the order of the roundings is the point.
            return Formula{wrapped(used(entry.operands[0]), precedence)
                               .append(" ")
                               .append(symbol)
                               .append(" ")
                               .append(wrapped(used(entry.operands[1]), precedence + 1)),
                precedence};
        };
        switch (entry.operation) {
        case Operation::input:
            return {std::string(entry.name), 3};
        case Operation::copy:
            // Passes on the operand's precedence too, so a copied sum is still parenthesized
            // inside a product.
            return used(entry.operands[0]);
        case Operation::add:
            return binary("+", 1);
        case Operation::subtract:
            return binary("-", 1);
        case Operation::multiply:
            return binary("*", 2);
        case Operation::divide:
            return binary("/", 2);
        case Operation::remainder:
            return binary("%", 2);
        case Operation::less:
            return binary("<", 0);
        case Operation::less_equal:
            return binary("<=", 0);
        case Operation::greater:
            return binary(">", 0);
        case Operation::greater_equal:
            return binary(">=", 0);
        case Operation::negate:
            // Held against 3, so anything looser than a name, a number or a bracketed form gets
            // parentheses: -(a + b), but -|a|.
            return {"-" + wrapped(used(entry.operands[0]), 3), 3};
        case Operation::absolute:
            // The bars enclose the operand, as the parentheses of the calls below do, so only its
            // text is needed.
            return {"|" + used(entry.operands[0]).text + "|", 3};
        case Operation::square_root:
            return {"sqrt(" + used(entry.operands[0]).text + ")", 3};
        case Operation::to_single:
            return {"float(" + used(entry.operands[0]).text + ")", 3};
        case Operation::to_integer:
            return {"int(" + used(entry.operands[0]).text + ")", 3};
        case Operation::fixed:
            // `format` is the number of decimals here and the least width for a padded integer
            // below.
            return {"%." + std::to_string(entry.format) + "f of " + used(entry.operands[0]).text, 3};
        case Operation::padded:
            return {"%0" + std::to_string(entry.format) + "d of " + used(entry.operands[0]).text, 3};
        }
        return {"", 3};
    }

private:
    static std::string wrapped(const Formula& formula, int precedence)
    {
        return formula.precedence < precedence ? "(" + formula.text + ")" : formula.text;
    }

    const Tape& tape_;
};

// The same step in both ways: the same operation on the same steps. A conversion to int that
// has no answer in one way and has one in the other is where the two go on differently: one
// stops, the other carries on.
bool same_step(const Entry& a, const Entry& b)
{
    // Equal indexes mean equal steps only because explanation compares the tapes from their first
    // entry and stops at the first difference. Values are left out on purpose: the same step may
    // round differently in the two ways, which is same_value's question.
    return a.operation == b.operation && a.type == b.type && a.operands[0].entry == b.operands[0].entry &&
        a.operands[1].entry == b.operands[1].entry && a.format == b.format && beyond_int(a) == beyond_int(b);
}

bool same_value(const Entry& a, const Entry& b)
{
    // Two prints agree when their text does, even if the numbers behind them differ beyond the
    // printed digits.
    if (is_print(a.operation))
        return a.text == b.text;
    if (a.operation == Operation::to_integer) {
        // By the values truncated, which `whole` does not hold beyond the int range.
        const double x = std::trunc(a.operands[0].value.real);
        const double y = std::trunc(b.operands[0].value.real);
        // NaN is not equal to itself, so two of them need a test of their own to count as the same
        // value.
        return x == y || (std::isnan(x) && std::isnan(y));
    }
    if (is_integer(a.type) || is_decision(a.operation))
        return a.value.whole == b.value.whole;
    return a.value.real == b.value.real;
}

std::string number_text(std::int64_t value)
{
    return std::to_string(value);
}

// What a learner may stumble on at a step of this program's way: a 32-bit overflow, the rounding
// of division, a truncation, a conversion that rounds, the exact value behind a printed float.
std::vector<std::string> notes_of(const Entry& entry, const Tape& tape)
{
    std::vector<std::string> notes;
    const auto operand = [&](int i) { return entry.operands[i].value; };
    // Tested first, so that a conversion without an answer is not described as a 32-bit overflow
    // that 64 bits put right.
    if (beyond_int(entry))
        notes.emplace_back("beyond the int range: no int holds it (in C the conversion is undefined), so there is "
                           "no answer: a result out of range");
    else if (is_integer(entry.type) && !is_decision(entry.operation) && !is_print(entry.operation) &&
        (entry.value.whole > INT32_MAX || entry.value.whole < INT32_MIN)) {
        // Going through the unsigned type keeps the low 32 bits: 3000000000 becomes 3000000000 -
        // 4294967296 = -1294967296.
        const auto wrapped = static_cast<std::int32_t>(static_cast<std::uint32_t>(entry.value.whole));
        notes.push_back("beyond the int range: in 32 bits this step overflows (in C it is undefined; most machines "
                        "wrap it around to " +
            number_text(wrapped) + "), so this program takes it in 64 bits, where it is exact");
    }
    if (entry.operation == Operation::divide && is_integer(entry.type)) {
        const std::int64_t a = operand(0).whole;
        const std::int64_t b = operand(1).whole;
        // Only an inexact quotient gets a note. -7 / 2 is cut from -3.5 to -3, and as the signs
        // differ, Python's result is one less, -4. The test for zero has to come before the
        // remainder is taken.
        if (b != 0 && a % b != 0) {
            char quotient[64];
            const int size =
                std::snprintf(quotient, sizeof quotient, "%.6g", static_cast<double>(a) / static_cast<double>(b));
            std::string note = std::string("cut toward zero from ")
                                   .append(quotient, static_cast<std::size_t>(std::clamp(size, 0, 63)));
            if ((a < 0) != (b < 0))
                note += "; Python's // rounds down, to " + number_text(entry.value.whole - 1);
            notes.push_back(note);
        }
    }
    if (entry.operation == Operation::remainder && is_integer(entry.type)) {
        const std::int64_t b = operand(1).whole;
        // -7 % 2 is -1 here, and adding the divisor gives Python's 1. A remainder of zero is the
        // same under both rules.
        if (entry.value.whole != 0 && (entry.value.whole < 0) != (b < 0))
            notes.push_back("the remainder takes the sign of the dividend; Python's % takes the divisor's: " +
                number_text(entry.value.whole + b));
    }
    if (entry.operation == Operation::to_integer && !beyond_int(entry)) {
        const double from = operand(0).real;
        // A value that was whole already loses nothing and gets no note. -2.5 is cut to -2, and
        // rounding down gives one less, -3.
        if (from != std::trunc(from)) {
            std::string note = "cut toward zero from " +
                (entry.operands[0].type == Type::single && tape.way == Way::single ? shown_float(from)
                                                                                   : shortest(from));
            if (from < 0)
                note += " (rounding down, as math.floor does, gives " + number_text(entry.value.whole - 1) + ")";
            notes.push_back(note);
        }
    }
    // 16777217, for example, has no float of its own and becomes 16777216. The comparison is made
    // in double, which holds every int exactly.
    if (entry.operation == Operation::to_single && is_integer(entry.operands[0].type) && tape.way == Way::single &&
        static_cast<double>(operand(0).whole) != entry.value.real)
        notes.push_back(number_text(operand(0).whole) + " is no float: rounded to the nearest one");
    // A print is rounded from this exact value, not from the shorter digits in the table: the
    // float nearest 0.1 is 0.100000001490116119384765625.
    if (entry.operation == Operation::fixed && tape.way == Way::single)
        notes.push_back("the float is exactly " + exact_decimal(static_cast<float>(operand(0).real)));
    return notes;
}

// The lines of a table: columns padded to the widest of each, the last one free.
class Table {
public:
    void add(std::vector<std::string> row) { rows_.push_back(std::move(row)); }
    // Notes are kept among the rows so that each stays under its step. The leading \x01 in a row
    // of one cell is what text() knows them by, so no ordinary row of one cell may begin with it.
    void note(std::string text) { rows_.push_back({"\x01" + std::move(text)}); }

    std::string text() const
    {
        std::vector<std::size_t> widths;
        for (const auto& row : rows_) {
            // Notes are left out of the widths; a long one would stretch the first column.
            if (row.size() == 1 && row[0].starts_with('\x01'))
                continue;
            widths.resize(std::max(widths.size(), row.size()));
            // The last cell of a row sets no width, as nothing is lined up after it. The fourth
            // column therefore counts only in a row that has a fifth cell, the mark where float
            // and double part.
            for (std::size_t i = 0; i + 1 < row.size(); ++i)
                widths[i] = std::max(widths[i], row[i].size());
        }
        std::string out;
        for (const auto& row : rows_) {
            if (row.size() == 1 && row[0].starts_with('\x01')) {
                // A note, filled into lines of at most 92 columns under its step.
                std::string_view words = std::string_view(row[0]).substr(1);
                std::string line;
                while (!words.empty()) {
                    const std::size_t end = std::min(words.find(' '), words.size());
                    // 86 characters and the indent of 6 make the 92 columns. The 1 is the space
                    // before the word; a word longer than the limit gets a line to itself, since
                    // an empty line is never broken.
                    if (!line.empty() && line.size() + 1 + end > 86) {
                        out.append("      ").append(line).append("\n");
                        line.clear();
                    }
                    line.append(line.empty() ? "" : " ").append(words.substr(0, end));
                    // Drops the word and the space after it; min covers the last word, which has
                    // none.
                    words.remove_prefix(std::min(end + 1, words.size()));
                }
                out.append("      ").append(line).append("\n");
                continue;
            }
            std::string line = "  ";
            for (std::size_t i = 0; i < row.size(); ++i) {
                line += row[i];
                if (i + 1 < row.size())
                    line.append(row[i].size() < widths[i] ? widths[i] - row[i].size() : 0, ' ').append("  ");
            }
            // Takes away the blanks that padding leaves when the last cells are empty.
            line.erase(line.find_last_not_of(' ') + 1);
            out.append(line).append("\n");
        }
        return out;
    }

private:
    std::vector<std::vector<std::string>> rows_;
};

std::string indented(std::string_view text)
{
    std::string out;
    while (!text.empty()) {
        // Each line comes out ended by a newline, even if the text's last one was not. Empty text
        // gives an empty result.
        const std::size_t end = std::min(text.find('\n'), text.size());
        out.append("  ").append(text.substr(0, end)).append("\n");
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return out;
}

bool has_singles(const Tape& tape)
{
    // The entries for inputs count as well, so a program that merely reads a float has singles.
    return std::ranges::any_of(tape.entries, [](const Entry& entry) { return entry.type == Type::single; });
}

// What a way printed, or why it printed nothing.
std::string printed(const Followed& followed)
{
    if (followed.outcome == Outcome::out_of_range)
        return "  nothing: result out of range\n";
    return indented(followed.printed);
}

std::string explanation(const Program& program, const std::vector<std::string_view>& names,
    const std::vector<ExplainedNumber>& numbers, std::span<const Kind> kinds, const Followed& single,
    const Followed& in_double)
{
    std::string text(program.name);
    text += " --explain:";
    // The names, kinds and numbers run in parallel: position i is the same number in all three. A
    // float is shown in both readings, so 0.1 appears as 0.100000001 as a float and 0.1 as a
    // double.
    for (std::size_t i = 0; i < names.size(); ++i) {
        text.append(i == 0 ? " " : ", ").append(names[i]).append(" = ");
        if (kinds[i] == Kind::integer)
            text += std::to_string(numbers[i].integer);
        else
            text.append(shown_float(static_cast<double>(numbers[i].single)))
                .append(" as a float, ")
                .append(shortest(numbers[i].as_double))
                .append(" as a double");
    }
    text += "\n\n";
    text += "Each step in order, as this program computes it, every float operation rounded to single\n"
            "precision; and beside it the same step in double, as Python's float, JavaScript's number\n"
            "or a C double carries it. Integers are exact in both: a step that could leave the int\n"
            "range is taken in 64 bits.\n\n";

    const Labels single_labels(single.tape);
    const Labels double_labels(in_double.tape);
    Table table;
    table.add({"step", "type", "this program", "in double"});
    const auto& ones = single.tape.entries;
    const auto& others = in_double.tape.entries;
    std::size_t i = 0;
    std::string parted; // the first step where they part
    // Walks both tapes in step and leaves `i` at the first entry where they differ, or at the end
    // of the shorter one; the code after the loop goes on from there.
    for (; i < ones.size() && i < others.size() && same_step(ones[i], others[i]); ++i) {
        // The numbers read are in the heading already. As this comes before the values are
        // compared, 0.1 being different in float and double is not yet marked as the place where
        // they part.
        if (ones[i].operation == Operation::input)
            continue;
        std::vector<std::string> row = {single_labels.step(ones[i]), std::string(type_text(ones[i])),
            value_text(ones[i], Way::single), value_text(others[i], Way::in_double)};
        // Only the first difference gets the mark, and its step is what the closing sentence
        // names; later rows show theirs without one.
        if (parted.empty() && !same_value(ones[i], others[i])) {
            parted = row[0];
            row.emplace_back("<- float and double part here");
        }
        table.add(std::move(row));
        // The notes are about this program's own way, so the double column gets none, here or in
        // the separate table below.
        for (std::string& note : notes_of(ones[i], single.tape))
            table.note(std::move(note));
    }
    text += table.text();
    // True when the loop stopped at unlike steps, and also when one tape is just longer than the
    // other; then the shorter one shows "no more steps".
    if (i < ones.size() || i < others.size()) {
        // A decision went the other way, or a conversion to int has an answer in one way only:
        // from here each way has steps of its own.
        if (parted.empty())
            parted = "the decision before this";
        text += "\nFrom here the two take different steps. In float, as this program:\n";
        Table own;
        for (std::size_t j = i; j < ones.size(); ++j) {
            own.add({single_labels.step(ones[j]), std::string(type_text(ones[j])), value_text(ones[j], Way::single)});
            for (std::string& note : notes_of(ones[j], single.tape))
                own.note(std::move(note));
        }
        text += i < ones.size() ? own.text() : "  no more steps\n";
        text += "In double:\n";
        Table theirs;
        for (std::size_t j = i; j < others.size(); ++j)
            theirs.add({double_labels.step(others[j]), std::string(type_text(others[j])),
                value_text(others[j], Way::in_double)});
        text += i < others.size() ? theirs.text() : "  no more steps\n";
    }

    text += "\n";
    // Asked before `parted`, because a program of integers alone would otherwise be told that
    // float and double agree.
    if (!has_singles(single.tape))
        text += "No step is a float, so the same steps in double give the same integers.\n";
    else if (parted.empty())
        text += "Float and double agree at every step.\n";
    else
        text += "Float and double part first at " + parted + ".\n";
    // The outcome is compared along with the text, since a run without an answer has empty text
    // too. When both are equal, one of them speaks for both.
    if (single.outcome == in_double.outcome && single.printed == in_double.printed) {
        text += "Both print:\n" + printed(single);
    } else {
        text += "This program prints:\n" + printed(single);
        text += "The same steps in double print:\n" + printed(in_double);
    }
    return text;
}

} // namespace

int explain(const Binding& binding, Messages& messages)
{
    // Reads all the numbers first, then makes both runs, then prints: nothing is explained for
    // input that is not complete and valid.
    Input input(standard_output);
    Console console{input, standard_output, messages};
    NumberReader reader(input, false, binding.kinds.size());
    std::vector<ExplainedNumber> numbers;
    for (const Kind kind : binding.kinds) {
        ExplainedNumber number;
        if (kind == Kind::integer) {
            number.integer = reader.read<int>();
        } else {
            // The same text is read twice over, as a float and as a double, so that the double way
            // does not start from a number already rounded to single.
            const auto [single, as_double] = reader.read_decimal_and_double();
            number.single = single;
            number.as_double = as_double;
        }
        numbers.push_back(number);
    }
    // Asked once, after the loop, so numbers read after a failure may be meaningless; they are not
    // used, as this branch returns.
    if (reader.failed()) {
        // As a single run says it.
        if (!input.failed()) {
            // The reader explains what is wrong with the numbers; when the input itself failed,
            // there is nothing of that kind to say.
            Message& message = messages.begin();
            reader.explain(message);
            messages.send();
        }
        const int status = end_of_run(console, false);
        input.give_back();
        return status;
    }
    input.give_back();

    const std::vector<std::string_view> names = words_of(binding.program.number_names);
    // Both runs take the same numbers and names, so a difference between the tapes comes from the
    // precision alone. follow has sent the output back to descriptor 1 by the time the explanation
    // is printed.
    const Followed single = follow(binding, numbers, names, Way::single);
    const Followed in_double = follow(binding, numbers, names, Way::in_double);
    print(explanation(binding.program, names, numbers, binding.kinds, single, in_double));
    if (single.outcome == Outcome::out_of_range) {
        // The explanation comes first, then what a single run says.
        if (!standard_output.flush())
            return end_of_run(console, false);
        messages.report("result out of range");
    }
    // The status follows this program's own way: if only the double way is out of range, the run
    // still counts as answered.
    return end_of_run(console, single.outcome == Outcome::answered);
}

std::optional<std::string> printed_in_double(const Binding& binding, std::string_view line)
{
    const std::vector<std::string_view> words = words_of(line);
    // No text comes back for a line with too many or too few numbers, for a word that is not a
    // valid number of its kind, or for a computation that ends without an answer.
    if (words.size() != binding.kinds.size())
        return std::nullopt;
    std::vector<ExplainedNumber> numbers(words.size());
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (binding.kinds[i] == Kind::integer) {
            const ParsedInteger parsed = parse_integer(words[i]);
            if (parsed.error != ParseError::none)
                return std::nullopt;
            numbers[i].integer = parsed.value;
        } else {
            // The double nearest the text, as Python's float() and C's strtod read it.
            const ParsedDecimal parsed = parse_decimal(words[i]);
            // from_chars takes no plus sign, which a decimal may have.
            const std::string_view word = words[i].starts_with('+') ? words[i].substr(1) : words[i];
            // Comparing the end pointer demands that the whole word be read as the double, not
            // just its beginning.
            if (parsed.error != ParseError::none ||
                std::from_chars(word.data(), word.data() + word.size(), numbers[i].as_double).ptr !=
                    word.data() + word.size())
                return std::nullopt;
            numbers[i].single = parsed.value;
        }
    }
    const std::vector<std::string_view> names = words_of(binding.program.number_names);
    const Followed in_double = follow(binding, numbers, names, Way::in_double);
    if (in_double.outcome != Outcome::answered)
        return std::nullopt;
    return in_double.printed;
}

Algorithm algorithm(const Binding& binding)
{
    // The steps come from an actual run on the program's example input, so where the program
    // decides, they show just the branch that the example takes.
    const std::vector<std::string_view> names = words_of(binding.program.number_names);
    const std::vector<std::string_view> tokens = words_of(binding.program.example_input);
    std::vector<ExplainedNumber> numbers;
    for (std::size_t i = 0; i < binding.kinds.size() && i < tokens.size(); ++i) {
        ExplainedNumber number;
        if (binding.kinds[i] == Kind::integer) {
            number.integer = parse_integer(tokens[i]).value;
        } else {
            number.single = parse_decimal(tokens[i]).value;
            std::from_chars(tokens[i].data(), tokens[i].data() + tokens[i].size(), number.as_double);
        }
        numbers.push_back(number);
    }
    // Gives follow one element for each kind even when the example has fewer words.
    numbers.resize(binding.kinds.size());
    std::string ignored;
    const Followed followed = follow(binding, numbers, names, Way::single);

    Algorithm described;
    const Labels labels(followed.tape);
    for (const Entry& entry : followed.tape.entries) {
        // Both flags are updated before the inputs are skipped, so a float that is read counts
        // although it gets no line among the steps.
        described.has_singles = described.has_singles || entry.type == Type::single;
        described.has_divisions = described.has_divisions ||
            ((entry.operation == Operation::divide || entry.operation == Operation::remainder) &&
                is_integer(entry.type));
        if (entry.operation == Operation::input)
            continue;
        const Type from = entry.operands[0].type;
        const bool wide = entry.type == Type::wide;
        // A step in 64 bits is called an Integer too; `exactly` adds how it was taken.
        const std::string_view kind = entry.type == Type::single ? "Single"
            : entry.type == Type::real                           ? "Double"
                                                                 : "Integer";
        const std::string_view a = entry.type == Type::single || entry.type == Type::real ? "a " : "an ";
        const std::string exactly = wide ? ", taken in 64 bits, where it is exact" : "";
        // Depends on the type being Single as `exactly` does on its being wide, so at most one of
        // the two has text and both can be appended without a test: a wide product reads "an
        // Integer product, taken in 64 bits, where it is exact".
        const std::string rounded = entry.type == Type::single ? ", rounded to Single" : "";
        std::string what;
        switch (entry.operation) {
        // Skipped above; the case is there to keep the switch complete.
        case Operation::input:
            break;
        case Operation::copy:
            what = "the same value, under this name";
            break;
        case Operation::add:
            what = std::string(a).append(kind).append(" sum").append(rounded).append(exactly);
            break;
        case Operation::subtract:
            what = std::string(a).append(kind).append(" difference").append(rounded).append(exactly);
            break;
        case Operation::multiply:
            what = std::string(a).append(kind).append(" product").append(rounded).append(exactly);
            break;
        case Operation::divide:
            what = is_integer(entry.type) ? std::string("an Integer quotient, truncated toward zero").append(exactly)
                                          : std::string(a).append(kind).append(" quotient").append(rounded);
            break;
        case Operation::remainder:
            what = "the Integer remainder of the division truncated toward zero: it has the sign of the dividend";
            break;
        case Operation::negate:
            what = "an Integer negation" + exactly;
            break;
        case Operation::absolute:
            what = "the " + std::string(kind) + " absolute value" + exactly;
            break;
        case Operation::square_root:
            what = "the square root in Double, of the Single widened to Double (which is exact), rounded to Double";
            break;
        case Operation::to_single:
            // The operand's type chooses the wording, since the result is a Single in both cases.
            what = is_integer(from) ? "the Integer converted to Single, rounded to the nearest (ties to even)"
                                    : "the Double rounded to the nearest Single (ties to even)";
            break;
        case Operation::to_integer:
            what = "truncated toward zero to an Integer; a value beyond the int range is a result out of range";
            break;
        case Operation::less:
        case Operation::less_equal:
        case Operation::greater:
        case Operation::greater_equal:
            // A comparison keeps its result in `whole`, not zero when it holds. The wording ties
            // it to the example because other numbers may decide otherwise.
            what =
                std::string("a decision; for the example it ") + (entry.value.whole != 0 ? "holds" : "does not hold");
            break;
        case Operation::fixed:
            what = "written widened to Double (exactly) with \"%." + std::to_string(entry.format) +
                "f\": rounded from its exact binary value, an exact tie to the even digit";
            break;
        case Operation::padded:
            what = "written with \"%0" + std::to_string(entry.format) + "d\": at least " +
                std::to_string(entry.format) + " digits, filled with zeros on the left";
            break;
        }
        // Pairs the formula, with its name if it has one, with the words for it, in the order of
        // the computation.
        described.steps.push_back({labels.step(entry), what});
    }
    return described;
}

} // namespace cli::detail
