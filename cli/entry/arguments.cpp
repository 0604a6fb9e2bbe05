/*
 * Turns argv into an Arguments value in two stages. First a loop walks the options from left to
 * right, looks each one up in the table that options() gives, stores its value through the member
 * pointer in the option's field and records it in given_. Then check_modes settles the mode from
 * given_ and refuses options and operands that do not go with it. A failing step sends one message
 * through fail and returns false, so the first error ends the parse and parse returns nothing.
 */
#include "cli/entry/arguments.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>
#include <vector>

namespace cli::detail {

namespace {

// Text to be quoted in a message.
struct Quoted {
    std::string_view text;
};

// An option as the user named it: by its letter or by its long name.
struct Spelled {
    // Points at an element of options(), whose storage must outlive the parser, since given_ keeps
    // the pointer until check_modes has read it.
    const Option* option;
    bool as_long;
};

// Words as a sentence lists them, `last` before the last one: "a", "a or b", "a, b or c".
template <typename Words>
std::string listed(const Words& words, std::string_view last)
{
    std::string text;
    std::size_t left = std::size(words);
    for (const auto& word : words) {
        text.append(word);
        // Counted down first, so `left` is the number of words still to come: for a, b, c it is 2
        // after a (a comma), 1 after b (`last`) and 0 after c (nothing).
        --left;
        text.append(left > 1 ? ", " : left == 1 ? last : "");
    }
    return text;
}

// The option of the usage line that a mode is on: -b for a run's, --check for --check's.
const Option& leading(unsigned char line)
{
    return option_for(line == run_line ? Mode::batch
            : line == check_line       ? Mode::check
            : line == grade_line       ? Mode::grade
                                       : Mode::generate);
}

class Parser {
public:
    Parser(int argc, char* argv[], Messages& messages) : argc_(argc), argv_(argv), messages_(messages) { }

    std::optional<Arguments> parse();

private:
    // Reports a usage error; the caller adds the usage lines.
    template <typename... Parts>
    bool fail(const Parts&... parts)
    {
        // The overloads of append choose by type how each part is written, and the fold keeps them
        // in the order given. The result is false whatever happens, so that a caller can report
        // and give up in one return statement.
        Message& message = messages_.begin();
        (append(message, parts), ...);
        messages_.send();
        return false;
    }
    static void append(Message& message, std::string_view text) { message.append(text); }
    static void append(Message& message, std::uint64_t number) { message.append(number); }
    static void append(Message& message, Quoted quoted) { message.append_quoted(quoted.text); }
    static void append(Message& message, Spelled spelled)
    {
        // A shortened long option is reported by its full name from the table, not as it was
        // typed. The letter is a single char without a terminating zero, hence the view of length
        // 1.
        if (spelled.as_long)
            message.append("--").append(spelled.option->name);
        else
            message.append("-").append(std::string_view(&spelled.option->letter, 1));
    }

    bool take_long(std::string_view argument);
    bool take_short(std::string_view argument);
    // An option given, with its value if it came in the same argument; else the value is the next.
    bool take(Spelled spelled, std::optional<std::string_view> value);
    bool whole_number(Spelled spelled, std::string_view text, std::uint64_t& number);
    bool seconds(Spelled spelled, std::string_view text, double& value);
    bool format(Spelled spelled, std::string_view text, Format& value);
    bool check_modes();

    int argc_;
    char** argv_;
    Messages& messages_;
    // Index of the next argument not yet read, starting past the program's name. take moves it on
    // when a value stands in an argument of its own; once the options end it is the index of the
    // first operand.
    int next_ = 1;
    Arguments arguments_;
    // An option given twice is here twice, while its field holds the later value.
    std::vector<Spelled> given_; // the options given, in order
};

std::optional<Arguments> Parser::parse()
{
    while (next_ < argc_) {
        const std::string_view argument = argv_[next_];
        if (argument == "--") {
            ++next_;
            break;
        }
        // A lone "-" counts as an operand. The size test also guards argument[1] below.
        if (argument.size() < 2 || argument[0] != '-')
            break; // the first operand
        // Moved on before the option is handled, because take expects next_ to be at the argument
        // after the option, where a detached value would be.
        ++next_;
        if (!(argument[1] == '-' ? take_long(argument) : take_short(argument)))
            return std::nullopt;
    }
    arguments_.command = std::span<char*>(argv_ + next_, static_cast<std::size_t>(argc_ - next_));
    // Only now, with all options read, can their combination be judged: an option may come before
    // the one that selects its mode, as in -j4 -b.
    if (!check_modes())
        return std::nullopt;
    return arguments_;
}

bool Parser::take_long(std::string_view argument)
{
    const std::size_t equals = argument.find('=');
    // For --jobs=4 the equals sign is at 6, so the name is the 4 characters from 2 on, "jobs".
    const std::string_view name =
        argument.substr(2, equals == std::string_view::npos ? std::string_view::npos : equals - 2);
    // "--jobs=" gives an empty value, which is not the same as none: take then leaves the next
    // argument alone and the empty text is judged as the value.
    const std::optional<std::string_view> value =
        equals == std::string_view::npos ? std::nullopt : std::optional(argument.substr(equals + 1));
    // The option of this name, or else the one whose name begins so.
    const Option* found = nullptr;
    int beginning_so = 0;
    for (const Option& option : options()) {
        // An empty name, from an argument such as "--=4", would begin every long name; skipping it
        // here makes it an unknown option instead of an ambiguous one.
        if (name.empty() || !option.name.starts_with(name))
            continue;
        found = &option;
        // An exact name wins over longer names that begin with it, wherever it stands in the
        // table: the count is set back to 1, whatever was counted before.
        if (option.name == name) {
            beginning_so = 1;
            break;
        }
        ++beginning_so;
    }
    // The count is 0 for a name that nothing begins with and 2 or more for one that several do.
    // The message quotes the argument without its value.
    if (beginning_so != 1)
        return fail(beginning_so == 0 ? "unknown option " : "ambiguous option ", Quoted{argument.substr(0, equals)});
    const Spelled spelled{found, true};
    if (found->value.empty() && value)
        return fail("option ", spelled, " takes no value");
    return take(spelled, value);
}

bool Parser::take_short(std::string_view argument)
{
    // Each letter without a value leads on to the next one; the first that takes a value ends the
    // bundle. In -bj4, b is taken alone and j gets "4".
    for (std::size_t i = 1; i < argument.size(); ++i) {
        const Option* found = nullptr;
        // Letter 0 marks an option that has only a long name.
        for (const Option& option : options())
            if (option.letter != 0 && option.letter == argument[i])
                found = &option;
        if (found == nullptr) {
            const char flag[] = {'-', argument[i]};
            return fail("unknown option ", Quoted{std::string_view(flag, 2)});
        }
        // A value is the rest of the argument, if there is any.
        const std::string_view rest = argument.substr(i + 1);
        // With nothing left after the letter, as in -j 4, passing no value makes take fetch the
        // next argument.
        if (!found->value.empty())
            return take({found, false}, rest.empty() ? std::nullopt : std::optional(rest));
        if (!take({found, false}, std::nullopt))
            return false;
    }
    return true;
}

bool Parser::take(Spelled spelled, std::optional<std::string_view> value)
{
    const Option& option = *spelled.option;
    // The next argument is taken whatever it looks like: in "-j -b" the value of -j is "-b", which
    // is then refused as a number, and -b is not read as an option.
    if (!option.value.empty() && !value) {
        if (next_ == argc_)
            return fail("option ", spelled, " needs a value, ", option.value);
        value = argv_[next_++];
    }
    given_.push_back(spelled);
    const std::string_view text = value.value_or("");
    // The field says what the value must be: a number of seconds for a double, a whole number
    // for the others.
    return std::visit(
        [&](auto field) {
            using Field = decltype(field);
            // Such an option stores nothing. It acts by being in given_, where check_modes finds
            // its mode and its lines.
            if constexpr (std::is_same_v<Field, std::monostate>) {
                return true;
            } else if constexpr (std::is_same_v<Field, bool Arguments::*>) {
                arguments_.*field = true;
                return true;
            } else if constexpr (std::is_same_v<Field, std::string_view Arguments::*>) {
                // Reached by an empty value, as in --name= or an argument of "", since a missing
                // one was reported above.
                if (text.empty())
                    return fail(spelled, " needs a value, ", option.value);
                // A view into argv, not a copy.
                arguments_.*field = text;
                return true;
            } else if constexpr (std::is_same_v<Field, Format Arguments::*>) {
                return format(spelled, text, arguments_.*field);
            } else if constexpr (std::is_same_v<Field, double Arguments::*>) {
                return seconds(spelled, text, arguments_.*field);
            } else {
                std::uint64_t number = 0;
                if (!whole_number(spelled, text, number))
                    return false;
                // Within the option's range, which its field holds.
                using Value = typename std::remove_cvref_t<decltype(arguments_.*field)>;
                if constexpr (std::is_same_v<Value, unsigned>)
                    arguments_.*field = static_cast<unsigned>(number);
                else
                    arguments_.*field = number;
                return true;
            }
        },
        option.field);
}

bool Parser::whole_number(Spelled spelled, std::string_view text, std::uint64_t& number)
{
    const std::uint64_t least = spelled.option->least;
    const std::uint64_t most = spelled.option->most;
    const char* const end = text.data() + text.size();
    // On overflow from_chars still runs past all the digits and leaves `number` as it was. So a
    // string of 30 nines passes the test of its form and is then called too large, and the error
    // has to be tested along with the number.
    const auto [stop, error] = std::from_chars(text.data(), end, number);
    const bool digits_only = !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
    if (!digits_only || (error != std::errc() && error != std::errc::result_out_of_range) || stop != end)
        return fail(spelled, " ", Quoted{text}, ": invalid, not a whole number");
    if (error == std::errc::result_out_of_range || number > most)
        return fail(spelled, " ", Quoted{text}, ": too large, the most is ", most);
    if (number < least)
        return fail(spelled, " ", Quoted{text}, ": too small, the least is ", least);
    return true;
}

bool Parser::seconds(Spelled spelled, std::string_view text, double& value)
{
    const std::uint64_t most = spelled.option->most;
    const char* const end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value, std::chars_format::fixed);
    // from_chars also accepts a minus sign, "inf" and "nan", which this shuts out. A second point,
    // as in 1.2.3, passes here but stops the conversion early, so that `stop` is not the end.
    const bool plain = !text.empty() && text.find_first_not_of("0123456789.") == std::string_view::npos;
    if (!plain || error == std::errc::invalid_argument || stop != end)
        return fail(spelled, " ", Quoted{text}, ": invalid, not a number of seconds");
    // Out of a double's range either way: past its largest, or, with no digit but zeros before
    // the point, below its smallest.
    const bool below_one = text.substr(0, text.find('.')).find_first_not_of('0') == std::string_view::npos;
    // Out of range, from_chars leaves `value` untouched, so the text has to decide: 400 digits are
    // too large, "0." with 400 zeros and a 1 too small. A plain 0 converts well and is caught by
    // its value.
    const bool too_small = error == std::errc::result_out_of_range ? below_one : value <= 0;
    if (!too_small && (error == std::errc::result_out_of_range || value > static_cast<double>(most)))
        return fail(spelled, " ", Quoted{text}, ": too large, the most is ", most);
    if (too_small)
        return fail(spelled, " ", Quoted{text}, ": too small, it must be more than 0");
    return true;
}

bool Parser::format(Spelled spelled, std::string_view text, Format& value)
{
    for (std::size_t i = 0; i < std::size(format_names); ++i) {
        if (format_names[i] == text) {
            // The index serves as the enumerator, so format_names must keep the order of Format.
            value = static_cast<Format>(i);
            return true;
        }
    }
    return fail(spelled, " ", Quoted{text}, ": invalid, not one of ", listed(format_names, " or "));
}

bool Parser::check_modes()
{
    // --help wins over everything else, then --version.
    for (const Mode mode : {Mode::help, Mode::version}) {
        // This returns before any other test, so --help is answered even beside options that
        // clash. An error found while the options were read, such as an unknown one after --help,
        // has already ended the parse.
        if (std::ranges::any_of(given_, [mode](const Spelled& spelled) { return spelled.option->mode == mode; })) {
            arguments_.mode = mode;
            return true;
        }
    }
    // Of the modes that do work, one at the most.
    for (const Spelled& spelled : given_) {
        const Mode mode = spelled.option->mode;
        // Mode::single marks an option that selects no mode, and in arguments_ that none is chosen
        // yet. Repeating one mode, as in -b -b, is no conflict.
        if (mode == Mode::single || mode == arguments_.mode)
            continue;
        if (arguments_.mode != Mode::single) {
            std::vector<std::string> modes;
            for (const Mode each : {Mode::batch, Mode::explain, Mode::check, Mode::grade, Mode::generate})
                modes.push_back(short_flag(option_for(each)));
            return fail(listed(modes, " and "), " are modes of their own: choose one");
        }
        arguments_.mode = mode;
    }

    // Every option given goes with the mode; on a run's line, one with a value goes with -b.
    const unsigned char line = arguments_.mode == Mode::check ? check_line
        : arguments_.mode == Mode::grade                      ? grade_line
        : arguments_.mode == Mode::generate                   ? generate_line
        : arguments_.mode == Mode::explain                    ? explain_line
                                                              : run_line;
    for (const Spelled& spelled : given_) {
        const Option& option = *spelled.option;
        // `lines` is a set of bits, one for each usage line the option stands on. On a run's line
        // that is not enough for an option with a value: -j 4 without -b is refused.
        if ((option.lines & line) != 0 && (line != run_line || option.value.empty() || arguments_.mode == Mode::batch))
            continue;
        // "-b, --check or --grade"
        std::vector<std::string> modes;
        for (const unsigned char each : synopsis_lines)
            if ((option.lines & each) != 0)
                modes.push_back(short_flag(leading(each)));
        return fail(spelled, " goes with ", listed(modes, " or "));
    }
    if (arguments_.mode == Mode::check && arguments_.command.empty())
        return fail(short_flag(option_for(Mode::check)), " needs the COMMAND to run");
    if (arguments_.mode == Mode::grade && arguments_.command.empty())
        return fail(short_flag(option_for(Mode::grade)), " needs a SOLUTION to grade");
    // The modes other than --check and --grade take no operands; the first one is named in the
    // message.
    if (arguments_.mode != Mode::check && arguments_.mode != Mode::grade && !arguments_.command.empty())
        return fail("unexpected argument ", Quoted{arguments_.command.front()});
    // JUnit XML reports test cases, which problems are not.
    if (arguments_.mode == Mode::generate && arguments_.format == Format::junit)
        return fail(short_flag(option_for(Mode::generate)),
            " writes its problems as text or json, not junit: ", "junit goes with ",
            short_flag(option_for(Mode::check)), " or ", short_flag(option_for(Mode::grade)));
    return true;
}

} // namespace

std::optional<Arguments> parse_arguments(int argc, char* argv[], Messages& messages)
{
    // The result holds views and a span into argv, so argv must outlive it.
    return Parser(argc, argv, messages).parse();
}

} // namespace cli::detail
