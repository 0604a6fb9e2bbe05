/*
 * Writes a program's whole manual page as roff source. The constants hold the prose that all
 * programs share, and manual_page() sets it among the parts made from the Binding: synopsis,
 * options, steps and example. Prose goes through roff() exactly once, after filled_in() where it
 * has placeholders, while the macros are appended raw around it. The kinds of number the program
 * reads and the flags that algorithm() returns decide whether the paragraphs on decimals, Singles
 * and integer division appear. The words on usage come from the same functions that --help uses.
 */
#include "cli/usage/manual.h"

#include "cli/explain/explain.h"
#include "cli/usage/help.h"
#include "cli/usage/options.h"

#include <cctype>
#include <string>
#include <utility>

namespace cli::detail {

namespace {

// One paragraph, which goes through roff() but not filled_in(): a NAME or NUMBER written here
// would reach the reader as it stands. The N in "line N: " is meant for the reader and is no
// placeholder.
constexpr std::string_view the_batch_mode =
    "In batch mode every line gets exactly what a run on that line alone would print, and lines of only white "
    "space are skipped. A line that has no answer prints nothing on standard output and its message, with "
    "\"line N: \" in front, on standard error, and the run goes on; the exit status is then 1. A failed write "
    "ends the run at once. Answers are written in large blocks, but all that has been answered is written "
    "before any read that may wait, so a caller that writes a line at a time gets each answer as soon as its "
    "line is complete. Input that comes in bulk, as from a file, is answered on several threads (-j, by default "
    "as many as the processors the program may run on, and one fewer, but at least two, where it comes through a "
    "pipe or another stream, which one more thread reads), with the same output, messages and exit status as on one.";

// Each element becomes a paragraph of its own, and adjacent literals join into one element, so the
// commas set the paragraphs: a comma left out merges two of them without an error, and one too
// many splits a sentence. The sizes and times are plain text that nothing here ties to the code
// that applies them, so a change to such a limit has to be made in both places.
constexpr std::string_view the_check_mode[] = {
    "With --check, COMMAND and its arguments are another program's command line, found on PATH as a shell "
    "would find it but started without one, so nothing in it is quoted again. It is run once for each of N "
    "problems, with the problem on its standard input as a person would type it: the numbers separated by "
    "blanks, on one line. Its standard output must be, byte for byte, what this program prints for the problem. "
    "The problems are made from the seed: the example, the smallest case at each of the exercise's own edges "
    "where it has them, whatever the seed, then problems where solutions go wrong most often (zero, signs, the "
    "ends of the integer range, 2^24, the exercise's edges), and now and then any; only problems on which "
    "the exercise is defined as stated, with no integer overflow. The report shows the first failures with "
    "their input, the expected and the received output, where they first differ and a command line that "
    "repeats the run; the simplest problem found that fails the same way; the likely mistake, where every "
    "failing answer is what a known mistake prints; and, last, how many passed and failed and the seed.",
    "Each run starts in a session of its own with no controlling terminal, none of the checker's descriptors "
    "but the three it is given, and the limits a judge gives: no core file, at most --memory MiB of address "
    "space, --timeout seconds of processor time (the kernel's limit in whole seconds, rounded up, and the time "
    "judged exactly when the run ends) and files of at most 64 MiB. A run that writes more than 64 KiB on "
    "standard output has printed too much output, and the report holds the first 64 KiB of it. Standard "
    "error fails no run, however much is written there: its first 64 KiB are kept for the report, which "
    "marks the last line it shows where they end, and the rest is read and dropped. A run times out when it "
    "and the children it waited for took more processor time than --timeout, or when it is still going after "
    "three times that, waiting for something other than a processor (the time a run waits for one on a busy "
    "machine does not count); a run that has ended is judged by what it printed, however busy the machine and "
    "however long the checker was stopped, so the verdicts are the same whatever -j. Where descriptors or "
    "processes run out, fewer runs go at once.",
    "Nothing a run starts outlives the check, however the check ends: at its end, by an interrupt or by any "
    "other signal that ends a program, even SIGKILL. Where the system allows it (as root, or where users may "
    "make user namespaces), the runs live in a PID namespace of their own, with a /proc of their own, and "
    "everything in it dies with the checker; a process a run leaves behind is killed within a tenth of a "
    "second. Elsewhere the checker is the subreaper of its runs: what a run leaves, in a session of its own or "
    "not, comes back to the checker and is killed; killed by SIGKILL, the checker takes its runs with it, but "
    "not what they started.",
    "--check contains its runs, but it is no security sandbox: a run has the checker's user, its files and its "
    "network. To judge code you do not trust, run the check in a container, or give each run a sandbox of its "
    "own in front of the solution, for example: --check -- bwrap --ro-bind / / --dev /dev --proc /proc "
    "--unshare-all --die-with-parent --new-session ./solution",
};

// Must not go through filled_in(): the NAME in "DIR/NAME.txt" is the last part of a solution's
// path, and filling it in would put this program's name there instead. As in the_check_mode, a
// comma between literals starts a new paragraph.
constexpr std::string_view the_grade_mode[] = {
    "With --grade, each SOLUTION is the path of one solution (a name without a folder is a file of the "
    "current one, never a command on PATH), run as --check runs a COMMAND, with the same limits, all on the "
    "same problems of one seed: one solution after another, at most -j runs at once, and the next only once "
    "everything the last one started is gone, so that nothing a solution does (killing every process it may, "
    "using up its user's processes) reaches the runs of another. A file that may not be run but whose name "
    "ends in .py, .js or .sh is run by python3, node or sh; any other must be a program or a script with a #! "
    "line that may be run. The summary has a line for each solution, "
    "in the order given: its name, pass or FAIL, how many problems passed and failed, the verdict of its first "
    "failure, its simplest failing problem and its likely mistake in a few words, or why it could not be "
    "started; then how many solutions passed and failed, and the seed. It is the same whatever -j. With "
    "--reports DIR, each solution's full report, as --check writes it, also goes to a file of its own, "
    "DIR/NAME.txt, NAME being the last part of its path (with -2, -3 ... where two have the same); DIR is made "
    "if it is not there. A DIR that cannot be made or written to ends the grading before any run, with status "
    "2; a report that cannot be written is said, the others and the summary are written all the same, and the "
    "status is 1.",
    "--format json writes, for --check and --grade alike, one JSON document on standard output: the program, "
    "the seed, the number of problems and, for each solution, its verdict, counts, the failures shown (input, "
    "expected and received output, kind, where they first differ, the lines of standard error), the simplest "
    "failing problems and the likely mistakes; docs/report-json.md in the source describes it, version 1. "
    "--format junit writes JUnit XML, a test suite for each solution with a test case for all its problems and "
    "one for each failure shown, as CI systems read it. Bytes of output that are not printable ASCII are "
    "escaped in both. -q writes, of the text report, only its last line.",
};

// NUMBER is the largest integer of a problem of --small.
constexpr std::string_view the_generate_mode[] = {
    "--generate N prints N problems, one a line, the numbers separated by single blanks, as --check makes them "
    "from the seed: the example of EXAMPLES first, with or without -a and --small, then the smallest case at "
    "each of the exercise's edges, so that line K is problem K of a --check with the same seed and options, "
    "and the first answer on a sheet is one a learner can look up. Where no --seed is given, the seed drawn is told on "
    "standard error, after the problems, when standard error is a terminal: "
    "\"NAME: --seed S makes these problems again\"; elsewhere nothing is said, and nothing but the problems "
    "is written.",
    "With -a, --answers, each problem is followed by its answer, exactly as -b prints it for that line, and a "
    "blank line: a block a problem, its first line the problem, the others its answer, which has no blank line. "
    "awk -v RS= -F '\\n' '{ print $1 }' prints the problems of such a sheet. The same seed and options without -a "
    "make the same problems: a sheet to hand out, beside the one with answers.",
    "--format json writes a JSON object a line instead, {\"problem\":\"LINE\"}, and with -a "
    "{\"problem\":\"LINE\",\"answer\":\"ANSWER\"}, the answer as -b prints it, newlines and all; --format "
    "junit goes with --check and --grade only.",
    "--small, for --generate, --check and --grade alike, makes problems of small numbers, for work by hand: "
    "every integer from -NUMBER to NUMBER, every decimal number typed with at most two places, no exponent, "
    "and no larger. They are drawn as the others are, where solutions go wrong, and drawn again where too "
    "large, so that they still reach the exercise's own edges where small numbers reach them (the turn of an "
    "hour or a day, whole weeks, a product that rounds to just below a whole number), but none that only "
    "large numbers reach, such as the ends of the integer range or 2^24. The example and the edges come "
    "first, as without --small.",
};

// Printed as the last paragraph of CHECK MODE, though it holds for --grade as well; GRADE MODE
// does not repeat it.
constexpr std::string_view the_strict_check =
    "--strict, for --check and --grade, also gives problems outside the domain on which the exercise is defined "
    "as stated, where this program answers with an error: a result out of range, where the exercise's steps "
    "would overflow an integer or leave its range. About one problem in five after the edges is such a "
    "problem, where the exercise has any (the report's first line says how many); every other is the problem "
    "the same seed makes without --strict. On such a problem a solution passes when it exits with a nonzero "
    "status and prints nothing on standard output, whatever it writes on standard error; a failure shows what "
    "was expected, \"an error: nonzero exit status and nothing on standard output\", and what came: the exit "
    "status and what the solution printed. It is off by default, since the exercise as stated leaves those "
    "problems open. With --small or --strict, the report's last line names them beside the seed, which alone "
    "would not make the same problems.";

// The "large blocks" of the_batch_mode are the blocks of this paragraph, so a change in how
// answers are written touches both texts.
constexpr std::string_view the_output_notes =
    "Answers are written in blocks of up to 64 KiB, not a line at a time, so several runs writing to one pipe "
    "at once interleave at those blocks, which are larger than PIPE_BUF, as the output of any buffered program "
    "does; a message is written in one piece. A reader that has closed the pipe (SIGPIPE) and a file size "
    "limit (SIGXFSZ) end the program by that signal, silently, as they end the system's own tools.";

// The order matters: input_rules() takes a prefix of this array, one element or both. The rule on
// integers must stay first, since every page has it, and the one on decimals last. A further rule
// would need a change there too, as the lengths 1 and 2 are written out.
constexpr std::string_view the_input_rules[] = {
    "Numbers are separated by white space, on one line or many, and whatever follows the last number is not "
    "read. An integer is an optional sign and decimal digits, from -2147483648 to 2147483647.",
    "A decimal number is digits with an optional point and exponent (1.5, -.25, 5., 3e-2), rounded once to the "
    "nearest single-precision float; it must be finite.",
};

// Goes through filled_in() for its NAME. It speaks of the steps and of "the example below", so
// manual_page() has to print it before both. The types it defines, Integer, Single and Double, are
// the words that the OTHER LANGUAGES section then uses without explaining them again.
constexpr std::string_view the_algorithm =
    "An Integer is a 32-bit two's-complement int; a Single is an IEEE 754 single-precision float (binary32), and "
    "every operation on Singles is rounded to the nearest Single, ties to even, before the next one; a Double is "
    "an IEEE 754 double (binary64). Each integer read is an Integer, and a decimal read is rounded once from its "
    "text to the nearest Single. The program takes these steps, in this order, shown here as they go for the "
    "example below; a decision that goes the other way for other numbers does what DESCRIPTION says. NAME "
    "--explain shows the steps of any problem, each value as this program computes it and as the same step comes "
    "out in double.";

// The exercise's types in other languages: the paragraphs on Singles, on integer division, and
// on the int range, each where the program has such steps. Each paragraph is written in several
// literals.
// NOLINTBEGIN(bugprone-suspicious-missing-comma)
constexpr std::string_view the_singles_elsewhere[] = {
    "A Single is what C, C++, Java and C# call float. Python's float and JavaScript's number are doubles, whose "
    "extra digits give other last digits: round to single precision after every operation, in the exercise's "
    "order, as below.",
    "Python: numpy.float32 rounds every operation on float32 values; without numpy, round each result with "
    "f = lambda x: struct.unpack('f', struct.pack('f', x))[0] (import struct): a + b, a - b, a * b, a / b and "
    "math.sqrt(a), computed in double and rounded once with f, are exactly the float result, since a double "
    "holds more than twice a float's digits. Round an integer converted to Single too, f(n), and a Double rounded "
    "to Single, f(math.sqrt(q)). A decimal read as f(float(text)) is rounded twice, through the double, which "
    "differs from the once-rounded float only for a decimal very close to halfway between two floats, with more "
    "digits than a factor is typed with. int(x) truncates toward zero, as the exercise does; math.floor rounds "
    "down.",
    "JavaScript: Math.fround(x) rounds a number to single precision, exactly for the same reason: apply it to "
    "every result, Math.fround(Math.fround(a) * Math.fround(b)), to every integer converted to Single, and to "
    "Math.sqrt's result where the exercise rounds it. Math.trunc(x) truncates toward zero. toFixed rounds an exact "
    "tie away from zero, where C's printf takes the even digit (1048616.625 to two decimals: 1048616.63, and "
    "1048616.62 in C); a Single times 10, 100 or 1000 is exact in double, so the tie can be seen there. Python's "
    "'%.3f' % x rounds as C's printf does.",
    "Java and C#: float is a Single, and each operation on floats is rounded to float; Math.sqrt takes and gives "
    "a double, so (float) Math.sqrt(q) is the exercise's root. (int) x truncates toward zero. Their formatting "
    "rounds an exact tie away from zero, where C's printf takes the even digit (0.125 to two decimals: 0.13, and "
    "0.12 in C).",
    "C and C++: float is a Single where FLT_EVAL_METHOD is 0, as on x86-64 with SSE, the default there: each "
    "operation is rounded to float. With -mfpmath=387, or on 32-bit x86, FLT_EVAL_METHOD is 2 and float steps "
    "are carried in the x87's extended precision, skipping those roundings; -ffast-math lets the compiler "
    "reorder steps, and a contraction (-ffp-contract=fast, GCC's default outside ISO modes) fuses a product and "
    "the following sum into one rounding. Compile with -ffp-contract=off and without -ffast-math, and widen to "
    "double only where the exercise does: (float) sqrt((double) q), printf(\"%.3f\", (double) area).",
};
// NOLINTEND(bugprone-suspicious-missing-comma)

constexpr std::string_view the_division_elsewhere =
    "Integer division and remainder truncate toward zero, as in C, C++, Java, C# and JavaScript's "
    "Math.trunc(a / b) and a % b: -7 / 2 is -3 and -7 % 2 is -1. Python's // and % round down instead (-7 // 2 "
    "is -4, -7 % 2 is 1): take q = int(a / b), which is exact for 32-bit numbers (their quotient in double never "
    "rounds across a whole number), and r = a - b * q.";

// Unlike the paragraphs on Singles and on division, this one is on every page, so OTHER LANGUAGES
// is never an empty section.
constexpr std::string_view the_range_elsewhere =
    "An Integer is 32 bits. In C, C++, Java and C# a step beyond -2147483648 to 2147483647 overflows (undefined in "
    "C and C++, wrapped around in Java and C#); Python's ints never overflow, and JavaScript's numbers hold every "
    "integer below 2^53. Where a step could leave the range, this program takes it in 64 bits (long long in C, "
    "long in Java and C#), as ALGORITHM says, and --explain marks each step that 32 bits would overflow.";

struct ExitStatus {
    int status;
    std::string_view meaning;
};

// The meanings are phrases without a capital or a final full stop, because sentence() adds both
// when the page is made; a full stop written here would come out twice.
constexpr ExitStatus the_exit_statuses[] = {
    {0,
        "the answer was printed (in batch mode, every line's; with --check, every problem passed; with --grade, "
        "every solution passed)"},
    {1,
        "bad input, a result out of range, or a failed read or write, with a message on standard error (with "
        "--check, a problem failed; with --grade, a solution failed or could not be started)"},
    {2, "bad arguments, a COMMAND that cannot be started, or with --grade, no SOLUTION that can"},
};

// Text as roff reads it: a backslash is \e, a minus sign or option dash \-, and a line that
// would start with a control character is shielded by \&. A hyphen inside a word stays.
std::string roff(std::string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // A newline inside the text starts a line too, which matters for example output of several
        // lines: each of them is checked, not just the first.
        const bool line_start = i == 0 || text[i - 1] == '\n';
        // roff takes a line that begins with a point or an apostrophe as a request, and the line
        // would vanish from the page. A number such as ".25" at the start of a line becomes
        // "\&.25"; the \& has no width, so the reader sees the number alone.
        if (line_start && (c == '.' || c == '\''))
            out += "\\&";
        // A backslash left alone would start an escape. The '\n' in the awk command of
        // the_generate_mode becomes '\en', which the reader sees as '\n' again.
        if (c == '\\') {
            out += "\\e";
        } else if (c == '-') {
            // Only a dash with a letter on both sides is a hyphen. "single-precision" keeps its
            // own, while "-5", "x86-64" and both dashes of "--check" get \-, so that they can be
            // copied from the page as real minus signs. The tests on i come first because they
            // guard text[i - 1] and text[i + 1]. The casts are needed since isalpha is undefined
            // for a negative char.
            const bool in_word = i > 0 && i + 1 < text.size() &&
                std::isalpha(static_cast<unsigned char>(text[i - 1])) &&
                std::isalpha(static_cast<unsigned char>(text[i + 1]));
            out += in_word ? "-" : "\\-";
        } else {
            out += c;
        }
    }
    return out;
}

std::string upper(std::string_view text)
{
    std::string out(text);
    // Taken by reference, since the copy is changed in place; the cast keeps a char with the high
    // bit set from reaching toupper as a negative number.
    for (char& c : out)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// The rules of the input, a paragraph each; the one for decimals only if the program reads one.
std::span<const std::string_view> input_rules(std::span<const Kind> kinds)
{
    // One decimal anywhere among the kinds is enough. With integers only, or no kinds at all, it
    // stays false.
    bool decimal = false;
    for (const Kind kind : kinds)
        decimal = decimal || kind == Kind::decimal;
    // The span is a view of a constant with static storage, so it stays valid after the return. A
    // program that reads only decimals gets the rule on integers as well.
    return std::span<const std::string_view>(the_input_rules).first(decimal ? 2 : 1);
}

// A paragraph with the program's name for NAME and the largest integer of --small for NUMBER.
std::string filled_in(std::string_view paragraph, std::string_view name, int small)
{
    std::string filled(paragraph);
    // Needs a variable of its own: the pair below holds just a view of these characters, which
    // have to live until the loops are done.
    const std::string number = std::to_string(small);
    // The search goes on behind the inserted value, so a value that contains the word itself
    // cannot be replaced again and again. With small at 20, "from -NUMBER to NUMBER" becomes "from
    // -20 to 20". A match inside a longer word counts too, so the prose must not use either word
    // in another sense. NAME is done first, in the whole paragraph, and NUMBER then runs over the
    // result.
    for (const auto& [word, value] : {std::pair{std::string_view("NAME"), name}, {"NUMBER", std::string_view(number)}})
        for (std::size_t at = filled.find(word); at != std::string::npos; at = filled.find(word, at + value.size()))
            filled.replace(at, word.size(), value);
    return filled;
}

} // namespace

// The sections follow one another in the order of the appends. A macro has to start a line, so
// each piece ends with a newline before the next macro is added. roff() is for the text between
// macros alone: run over a macro it would shield the leading point, and run twice over a text it
// would escape its own backslashes, turning "\-" into "\e\-".
std::string manual_page(const Binding& binding, int small)
{
    const Program& program = binding.program;
    const std::span<const Kind> kinds = binding.kinds;
    // Worked out once and used in three places: the steps listed under ALGORITHM, and the two
    // flags that choose the paragraphs under OTHER LANGUAGES.
    const Algorithm algorithm_of_example = algorithm(binding);
    std::string text;
    text.append(".TH ").append(upper(program.name)).append(" 1 ").append(package().date);
    // A macro's arguments are split at blanks, so the package's name and version are quoted to
    // count as one argument, and "User Commands" as the next. The section titles of two words
    // further down are quoted for the same reason.
    text.append(" \"").append(package().name).append(" ").append(package().version).append("\" \"User Commands\"\n");
    // The form "name \- summary" on a single line is what whatis and apropos take their entry
    // from, so the summary goes in as a bare phrase, without sentence().
    text.append(".SH NAME\n").append(roff(program.name)).append(" \\- ").append(roff(program.summary)).append("\n");
    text.append(".SH SYNOPSIS\n");
    // roff would fill the synopsis lines into one paragraph, so a .br goes in front of each but
    // the run's, which comes first. Here shared_as_check keeps its default, so the line of --grade
    // spells out every option that usage() shortens to one item.
    for (const unsigned char line : synopsis_lines)
        text.append(line == run_line ? "" : ".br\n").append(roff(synopsis(program, line))).append("\n");
    text.append(".SH DESCRIPTION\n").append(roff(reads_sentence(program, kinds))).append("\n");
    text.append(roff(program.description)).append("\n");
    text.append(".SH OPTIONS\n");
    // After .TP the next line is the tag and what follows is the indented text. The flags
    // therefore have to stay on the one .B line, with the description on a line of its own. The
    // options appear in the order of the table.
    for (const Option& option : options()) {
        text.append(".TP\n.B ")
            .append(roff(flags_of(option)))
            .append("\n")
            .append(roff(sentence(described(option))))
            .append("\n");
    }
    text.append(".SH ALGORITHM\n.PP\n");
    // Filled in first and escaped after, so that a dash in the program's name is escaped like the
    // rest of the text. The other order would insert the name raw.
    text.append(roff(filled_in(the_algorithm, program.name, small))).append("\n");
    // The step is the bold tag and its explanation the text below it, in the order in which
    // algorithm() gives them.
    for (const DescribedStep& step : algorithm_of_example.steps)
        text.append(".TP\n.B ").append(roff(step.step)).append("\n").append(roff(step.what)).append("\n");
    // .nf turns filling off up to .fi, so that the output keeps its own line breaks, and .RS and
    // .RE indent it.
    text.append(".PP\nFor the example, ").append(roff(program.example_input)).append(", it prints:\n.RS\n.nf\n");
    // No newline is added before .fi, so example_output has to end with one; otherwise ".fi" would
    // land at the end of the last output line and be printed as text, with filling still off.
    text.append(roff(program.example_output)).append(".fi\n.RE\n");
    text.append(".SH \"OTHER LANGUAGES\"\n");
    // A program whose steps use no Single has no need of the advice on rounding, and its page
    // leaves out all of these paragraphs together.
    if (algorithm_of_example.has_singles)
        for (const std::string_view paragraph : the_singles_elsewhere)
            text.append(".PP\n").append(roff(paragraph)).append("\n");
    if (algorithm_of_example.has_divisions)
        text.append(".PP\n").append(roff(the_division_elsewhere)).append("\n");
    text.append(".PP\n").append(roff(the_range_elsewhere)).append("\n");
    text.append(".SH \"BATCH MODE\"\n").append(roff(the_batch_mode)).append("\n");
    text.append(".SH \"GENERATE MODE\"\n");
    // The one mode section whose paragraphs are filled in: they quote a message that begins with
    // the program's name, and the bounds of --small.
    for (const std::string_view paragraph : the_generate_mode)
        text.append(".PP\n").append(roff(filled_in(paragraph, program.name, small))).append("\n");
    text.append(".SH \"CHECK MODE\"\n");
    for (const std::string_view paragraph : the_check_mode)
        text.append(".PP\n").append(roff(paragraph)).append("\n");
    text.append(".PP\n").append(roff(the_strict_check)).append("\n");
    text.append(".SH \"GRADE MODE\"\n");
    for (const std::string_view paragraph : the_grade_mode)
        text.append(".PP\n").append(roff(paragraph)).append("\n");
    text.append(".SH OUTPUT\n").append(roff(the_output_notes)).append("\n");
    text.append(".SH INPUT\n");
    // One paragraph for a program that reads integers alone, two where it reads a decimal.
    for (const std::string_view rule : input_rules(kinds))
        text.append(".PP\n").append(roff(rule)).append("\n");
    text.append(".SH \"EXIT STATUS\"\n");
    for (const ExitStatus& status : the_exit_statuses) {
        text.append(".TP\n.B ").append(std::to_string(status.status)).append("\n");
        // "bad input, ..." comes out as "Bad input, ..." with a full stop at its end.
        text.append(roff(sentence(status.meaning))).append("\n");
    }
    // The example again, this time with its command; the_generate_mode refers to it by this
    // section's title, so the two have to keep the same name. example_command() brings its own "$
    // ".
    text.append(".SH EXAMPLES\n.PP\n.RS\n.nf\n").append(roff(example_command(program))).append("\n");
    text.append(roff(program.example_output));
    text.append(".fi\n.RE\n");
    // All the examples are shown, those with in_help false too, which help() leaves out. Their
    // commands have no prompt of their own, so the "$ " is written here, outside roff().
    for (const ModeExample& example : mode_examples(program)) {
        text.append(".PP\n").append(roff(example.what)).append("\n.RS\n.nf\n$ ");
        text.append(roff(example.command)).append("\n.fi\n.RE\n");
    }
    return text;
}

} // namespace cli::detail
