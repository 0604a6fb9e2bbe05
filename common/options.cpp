/*
 * Turns argv into an Arguments value by way of one table of options, which also supplies the text
 * of the help. A Parser walks the arguments from left to right; each option is looked up in the
 * table by letter or by name and handed to one common step, which converts its value and records
 * that it was given. Only after the walk are the combinations judged, so the order of the options
 * does not matter to those rules. The first error is reported through Messages and ends the parse
 * with no result.
 */
#include "common/options.h"

#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

namespace cli::detail {

namespace {

// Letter 0 and an empty name mark a missing short or long form. A new row also needs a branch in
// Parser::take, which otherwise accepts the option and does nothing with it. The long names begin
// with different letters, so one letter is enough for now: --t 5 is --timeout 5.
constexpr Option the_options[] = {
    {'b', "batch", "", "take every line of standard input as a problem of its own", run_line},
    {'h', "help", "", "print the usage, what the program computes and an example of each mode, and exit", run_line},
    {0, "version", "", "print the version and exit", run_line},
    {0, "check", "", "run COMMAND on generated problems and compare what it prints with this program's answers",
        check_line},
    {'n', "", "N", "check N problems (1000)", check_line},
    {0, "seed", "S",
        "make the problems from the seed S, a whole number (by default a random one, which the report names)",
        check_line | generate_line},
    {0, "timeout", "SEC", "give each run of COMMAND at most SEC seconds, fractions allowed (2)", check_line},
    {'j', "jobs", "N",
        "answer the lines of -b on N threads, or run the COMMAND of --check N times at once (by default, as many as "
        "there are processors)",
        run_line | check_line},
    {0, "generate", "N", "print N problems, one per line, as --check would make them", generate_line},
};

// The limit for -n alone: --generate takes any count that 64 bits hold.
constexpr std::uint64_t most_problems = 1000000000;
constexpr std::uint64_t most_jobs = 1024;
constexpr double most_seconds = 86400;

// Of no use for -n, whose name is empty; take recognises that one by its letter.
bool named(const Option& option, std::string_view name)
{
    return option.name == name;
}

// Text to be quoted in a message.
struct Quoted {
    std::string_view text;
};

// An option as the user named it: by its letter or by its long name.
struct Spelled {
    // Points into the static table, so it stays valid however long the parser keeps it.
    const Option* option;
    bool as_long;
};

// Good for one parse: the position and the flags build up in the members and are not reset.
class Parser {
public:
    Parser(int argc, char* argv[], Messages& messages) : argc_(argc), argv_(argv), messages_(messages) { }

    std::optional<Arguments> parse();

private:
    // Reports a usage error; the caller adds the usage lines.
    template <typename... Parts>
    bool fail(const Parts&... parts)
    {
        Line& message = messages_.begin();
        (append(message, parts), ...);
        messages_.send();
        // Returned so that a caller can report and give up in one statement.
        return false;
    }
    static void append(Line& message, std::string_view text) { message.append(text); }
    static void append(Line& message, std::uint64_t number) { message.append(number); }
    // The wrapper type selects this overload, so text from the user is escaped while the parser's
    // own words go in as they are.
    static void append(Line& message, Quoted quoted) { message.append_quoted(quoted.text); }
    static void append(Line& message, Spelled spelled)
    {
        if (spelled.as_long)
            message.append("--").append(spelled.option->name);
        else
            message.append("-").append(std::string_view(&spelled.option->letter, 1));
    }

    bool take_long(std::string_view argument);
    bool take_short(std::string_view argument);
    // An option given, with its value if it came in the same argument; else the value is the next.
    bool take(Spelled spelled, std::optional<std::string_view> value);
    bool whole_number(
        Spelled spelled, std::string_view text, std::uint64_t least, std::uint64_t most, std::uint64_t& number);
    bool seconds(Spelled spelled, std::string_view text, double& value);
    bool check_modes();

    int argc_;
    char** argv_;
    Messages& messages_;
    // The first argument not yet consumed, starting after the program's name. Both parse and take
    // move it.
    int next_ = 1;
    Arguments arguments_;
    bool batch_ = false;
    bool check_ = false;
    bool generate_ = false;
    bool help_ = false;
    bool version_ = false;
    // The options of --check, as given, for a message if they come without it.
    std::optional<Spelled> count_;
    std::optional<Spelled> seed_;
    std::optional<Spelled> timeout_;
    std::optional<Spelled> jobs_;
};

std::optional<Arguments> Parser::parse()
{
    while (next_ < argc_) {
        const std::string_view argument = argv_[next_];
        if (argument == "--") {
            ++next_;
            break;
        }
        // A lone "-" and an empty argument count as operands too.
        if (argument.size() < 2 || argument[0] != '-')
            break; // the first operand
        // Moved on before the option is handled, because take expects next_ to be at the argument
        // that may hold the value.
        ++next_;
        if (!(argument[1] == '-' ? take_long(argument) : take_short(argument)))
            return std::nullopt;
    }
    // A view into argv, not a copy; it is empty when no operand is left.
    arguments_.command = std::span<char*>(argv_ + next_, static_cast<std::size_t>(argc_ - next_));
    if (!check_modes())
        return std::nullopt;
    return arguments_;
}

bool Parser::take_long(std::string_view argument)
{
    // The first equals sign splits: in --jobs=4 it is at 6, so the name is the 4 characters from 2
    // and the value is "4". Later equals signs belong to the value.
    const std::size_t equals = argument.find('=');
    const std::string_view name =
        argument.substr(2, equals == std::string_view::npos ? std::string_view::npos : equals - 2);
    const std::optional<std::string_view> value =
        equals == std::string_view::npos ? std::nullopt : std::optional(argument.substr(equals + 1));
    // The option of this name, or else the one whose name begins so.
    const Option* found = nullptr;
    int beginning_so = 0;
    for (const Option& option : the_options) {
        // An empty name would be the beginning of every option, so an argument like --=4 ends as
        // unknown.
        if (name.empty() || !option.name.starts_with(name))
            continue;
        found = &option;
        if (option.name == name) {
            // An exact name wins even if a longer name begins with it, whatever was counted
            // before.
            beginning_so = 1;
            break;
        }
        ++beginning_so;
    }
    if (beginning_so != 1)
        return fail(beginning_so == 0 ? "unknown option " : "ambiguous option ", Quoted{argument.substr(0, equals)});
    const Spelled spelled{found, true};
    // An empty value is a value as well, so --batch= is refused.
    if (found->value.empty() && value)
        return fail("option ", spelled, " takes no value");
    return take(spelled, value);
}

bool Parser::take_short(std::string_view argument)
{
    for (std::size_t i = 1; i < argument.size(); ++i) {
        const Option* found = nullptr;
        for (const Option& option : the_options)
            if (option.letter != 0 && option.letter == argument[i])
                found = &option;
        if (found == nullptr) {
            const char flag[] = {'-', argument[i]};
            return fail("unknown option ", Quoted{std::string_view(flag, 2)});
        }
        // A value is the rest of the argument, if there is any.
        const std::string_view rest = argument.substr(i + 1);
        // An option with a value ends the bundle: in -bj4, b is taken as a flag and then j gets
        // "4". With nothing after the letter, take looks to the next argument.
        if (!found->value.empty())
            return take({found, false}, rest.empty() ? std::nullopt : std::optional(rest));
        if (!take({found, false}, std::nullopt))
            return false;
    }
    return true;
}

bool Parser::take(Spelled spelled, std::optional<std::string_view> value)
{
    if (!spelled.option->value.empty() && !value) {
        if (next_ == argc_)
            return fail("option ", spelled, " needs a value, ", spelled.option->value);
        // The next argument is the value whatever it looks like: --seed -b reads "-b" as the seed,
        // which whole_number then refuses.
        value = argv_[next_++];
    }
    const Option& option = *spelled.option;
    const std::string_view text = value.value_or("");
    if (named(option, "batch")) {
        batch_ = true;
    } else if (named(option, "help")) {
        help_ = true;
    } else if (named(option, "version")) {
        version_ = true;
    } else if (named(option, "check")) {
        check_ = true;
    } else if (named(option, "generate")) {
        generate_ = true;
        return whole_number(spelled, text, 1, UINT64_MAX, arguments_.count);
    } else if (option.letter == 'n') {
        count_ = spelled;
        // Shares its field with --generate. Outside help and version, check_modes refuses -n
        // without --check and --check together with --generate, so the two cannot both have set
        // it.
        return whole_number(spelled, text, 1, most_problems, arguments_.count);
    } else if (named(option, "seed")) {
        seed_ = spelled;
        std::uint64_t seed = 0;
        if (!whole_number(spelled, text, 0, UINT64_MAX, seed))
            return false;
        // Set only after the number has passed, so an empty optional means that no seed was given.
        arguments_.seed = seed;
    } else if (named(option, "timeout")) {
        timeout_ = spelled;
        return seconds(spelled, text, arguments_.timeout);
    } else if (named(option, "jobs")) {
        jobs_ = spelled;
        std::uint64_t jobs = 0;
        if (!whole_number(spelled, text, 1, most_jobs, jobs))
            return false;
        // The limit of 1024 has been checked by now, so the narrowing loses nothing.
        arguments_.jobs = static_cast<unsigned>(jobs);
    }
    return true;
}

bool Parser::whole_number(
    Spelled spelled, std::string_view text, std::uint64_t least, std::uint64_t most, std::uint64_t& number)
{
    const char* const end = text.data() + text.size();
    // On overflow from_chars still moves past all the digits and leaves number alone, so twenty
    // nines are told apart from text that is no number, and reported as too large.
    const auto [stop, error] = std::from_chars(text.data(), end, number);
    const bool digits_only = !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
    if (!digits_only || (error != std::errc() && error != std::errc::result_out_of_range) || stop != end)
        return fail(spelled, " ", Quoted{text}, ": invalid, not a whole number");
    // The number may already be stored when it is refused here; that does no harm, since a failure
    // makes parse return nothing.
    if (error == std::errc::result_out_of_range || number > most)
        return fail(spelled, " ", Quoted{text}, ": too large, the most is ", most);
    if (number < least)
        return fail(spelled, " ", Quoted{text}, ": too small, the least is ", least);
    return true;
}

bool Parser::seconds(Spelled spelled, std::string_view text, double& value)
{
    const char* const end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value, std::chars_format::fixed);
    // Keeps out what from_chars would accept beyond plain decimals: a minus sign, "inf" and "nan".
    // A second point, as in 1.2.3, stops the conversion early and is caught by stop.
    const bool plain = !text.empty() && text.find_first_not_of("0123456789.") == std::string_view::npos;
    if (!plain || error == std::errc::invalid_argument || stop != end)
        return fail(spelled, " ", Quoted{text}, ": invalid, not a number of seconds");
    if (error == std::errc::result_out_of_range || value > most_seconds)
        return fail(spelled, " ", Quoted{text}, ": too large, the most is ", static_cast<std::uint64_t>(most_seconds));
    if (value <= 0)
        return fail(spelled, " ", Quoted{text}, ": too small, it must be more than 0");
    return true;
}

bool Parser::check_modes()
{
    // Comes before the other rules, so help is given even for options that do not go together, and
    // help wins over version.
    if (help_ || version_) {
        arguments_.mode = help_ ? Mode::help : Mode::version;
        return true;
    }
    // The flags add up as integers, 0 or 1 each.
    if (batch_ + check_ + generate_ > 1)
        return fail("-b, --check and --generate are modes of their own: choose one");
    // From here on an option that would have no effect in the chosen mode is an error, named as
    // the user spelled it.
    if (!check_) {
        for (const std::optional<Spelled>& given : {count_, timeout_})
            if (given)
                return fail(*given, " goes with --check");
        if (jobs_ && !batch_)
            return fail(*jobs_, " goes with -b or --check");
        if (seed_ && !generate_)
            return fail(*seed_, " goes with --check or --generate");
        // Operands have a meaning only as the command of --check.
        if (!arguments_.command.empty())
            return fail("unexpected argument ", Quoted{arguments_.command.front()});
    } else if (arguments_.command.empty()) {
        return fail("--check needs the COMMAND to run");
    }
    // At most one of the three flags is set here, so the order of the tests does not matter.
    arguments_.mode = batch_ ? Mode::batch : check_ ? Mode::check : generate_ ? Mode::generate : Mode::single;
    return true;
}

} // namespace

std::span<const Option> options()
{
    return the_options;
}

std::string flags_of(const Option& option)
{
    std::string flags;
    if (option.letter != 0)
        flags.append(1, '-').append(1, option.letter);
    // The comma is written only after a letter, so an option with no short form starts with its
    // dashes.
    if (!option.name.empty())
        flags.append(flags.empty() ? "--" : ", --").append(option.name);
    if (!option.value.empty())
        flags.append(" ").append(option.value);
    return flags;
}

std::optional<Arguments> parse_arguments(int argc, char* argv[], Messages& messages)
{
    // The parser is gone after this line, but the result may still refer to argv through command,
    // so argv has to outlive it.
    return Parser(argc, argv, messages).parse();
}

} // namespace cli::detail
