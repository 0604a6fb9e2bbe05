#include "cli.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include <unistd.h>

namespace cli {
namespace {

const Program* current;
int numbers_read;

constexpr const char* common_usage =
    "\n"
    "Numbers are separated by white space, on one line or many. An integer is an\n"
    "optional sign and decimal digits, from -2147483648 to 2147483647. Whatever\n"
    "follows the last number is not read.\n"
    "\n"
    "Exit status: 0 the answer was printed; 1 bad input, a result out of range or\n"
    "a failed write, with a message on standard error; 2 bad arguments.\n";

// ---------------------------------------------------------------------------------------------
// Messages

// The first bytes of a token, kept so that a message can show it however long the token is.
struct Excerpt {
    static constexpr std::size_t capacity = 32;
    unsigned char bytes[capacity];
    std::uint64_t length = 0;

    void add(int c)
    {
        if (length < capacity)
            bytes[length] = static_cast<unsigned char>(c);
        ++length;
    }
};

// Text from the input, quoted so that no byte of it can act on the terminal that shows the
// message: printable ASCII stays as it is, everything else becomes \xHH, and a long text is cut.
std::string quoted(const unsigned char* bytes, std::uint64_t length)
{
    const std::size_t shown = static_cast<std::size_t>(std::min<std::uint64_t>(length, Excerpt::capacity));
    std::string text = "\"";
    for (std::size_t i = 0; i < shown; ++i) {
        const unsigned char c = bytes[i];
        if (c == '"' || c == '\\') {
            text += '\\';
            text += static_cast<char>(c);
        } else if (c >= 0x20 && c < 0x7f) {
            text += static_cast<char>(c);
        } else {
            char escape[5];
            std::snprintf(escape, sizeof escape, "\\x%02x", c);
            text += escape;
        }
    }
    text += '"';
    if (length > shown)
        text += "... (" + std::to_string(length) + " bytes)";
    return text;
}

std::string quoted(std::string_view text)
{
    return quoted(reinterpret_cast<const unsigned char*>(text.data()), text.size());
}

[[noreturn]] void fail(const std::string& message)
{
    cli::fail(message.c_str());
}

[[noreturn]] void fail_with_errno(const char* what, int error)
{
    fail(error == 0 ? std::string(what) : std::string(what) + ": " + std::strerror(error));
}

[[noreturn]] void bad_number(const char* what, const Excerpt& text)
{
    fail("number " + std::to_string(numbers_read + 1) + " of " + std::to_string(current->numbers) + ": " + what +
         ", got " + quoted(text.bytes, text.length));
}

// ---------------------------------------------------------------------------------------------
// Standard input

unsigned char buffer[1 << 16];
std::size_t position, filled;
bool ended;

// The next byte of standard input, or -1 at its end. A block is read only when the last one is
// used up, and read(2) returns whatever has arrived, so a program never waits for input beyond
// the number it is taking.
int next_byte()
{
    if (position == filled) {
        if (ended)
            return -1;
        ssize_t count;
        do
            count = read(STDIN_FILENO, buffer, sizeof buffer);
        while (count < 0 && errno == EINTR);
        if (count < 0)
            fail_with_errno("cannot read standard input", errno);
        if (count == 0) {
            ended = true;
            return -1;
        }
        position = 0;
        filled = static_cast<std::size_t>(count);
    }
    return buffer[position++];
}

bool is_space(int c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

bool is_digit(int c)
{
    return c >= '0' && c <= '9';
}

// Skips white space and returns the first byte of the next token. At the end of the input the
// program fails, saying how many of its numbers had come.
int token_start()
{
    int c = next_byte();
    while (is_space(c))
        c = next_byte();
    if (c == -1)
        fail("input ended after " + std::to_string(numbers_read) + " of " + std::to_string(current->numbers) +
             (current->numbers == 1 ? " number" : " numbers"));
    return c;
}

// A decimal mantissa condensed while it streams past: its first significant digits and a power
// of ten, value = digits * 10^scale. No float or halfway point between two floats has more than
// 113 significant digits, so digits beyond the kept ones can only matter by being nonzero: they
// are remembered as one sticky digit, which rounds the same way as all of them.
struct Mantissa {
    static constexpr int kept = 200;
    char digits[kept + 2]; // the kept digits, a sticky digit and a terminating zero
    int count = 0;
    bool any = false;
    bool sticky = false;
    std::int64_t scale = 0;

    void add(int digit, bool after_point)
    {
        any = true;
        if (count == 0 && digit == 0) { // a leading zero only moves the point
            if (after_point)
                --scale;
        } else if (count < kept) {
            digits[count++] = static_cast<char>('0' + digit);
            if (after_point)
                --scale;
        } else {
            sticky = sticky || digit != 0;
            if (!after_point)
                ++scale;
        }
    }
};

bool equals_ignoring_case(std::string_view text, std::string_view lower_case_word)
{
    if (text.size() != lower_case_word.size())
        return false;
    for (std::size_t i = 0; i < text.size(); ++i)
        if ((text[i] | 0x20) != lower_case_word[i])
            return false;
    return true;
}

// "inf", "infinity" and "nan" are numbers to scanf's %f, but not finite ones.
bool names_infinity_or_nan(const Excerpt& text)
{
    if (text.length > Excerpt::capacity)
        return false;
    std::string_view word(reinterpret_cast<const char*>(text.bytes), static_cast<std::size_t>(text.length));
    if (!word.empty() && (word.front() == '+' || word.front() == '-'))
        word.remove_prefix(1);
    return equals_ignoring_case(word, "inf") || equals_ignoring_case(word, "infinity") ||
           equals_ignoring_case(word, "nan");
}

} // namespace

void start(int argc, char* argv[], const Program& program)
{
    current = &program;
    // Every answer is written at once, at the end. A buffer of our own spares stdio the
    // allocation, fstat and ioctl with which it would size one at the first write: at start-up
    // they cost more than all the arithmetic.
    static char output_buffer[4096];
    std::setvbuf(stdout, output_buffer, _IOFBF, sizeof output_buffer);
    if (argc <= 1)
        return;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument != "-h" && argument != "--help") {
            std::fprintf(stderr, "%s: unexpected argument %s\n%s%s", program.name, quoted(argument).c_str(),
                         program.usage, common_usage);
            std::exit(2);
        }
    }
    std::fputs(program.usage, stdout);
    std::fputs(common_usage, stdout);
    std::exit(finish());
}

int read_integer()
{
    // The magnitude saturates just past the range, so a token of a billion digits cannot
    // overflow it, while leading zeros still count for nothing.
    constexpr std::int64_t beyond_range = std::int64_t{INT_MAX} + 2;
    Excerpt text;
    bool negative = false;
    bool digits = false;
    bool other = false;
    std::int64_t magnitude = 0;
    for (int c = token_start(); c != -1 && !is_space(c); c = next_byte()) {
        if (text.length == 0 && (c == '+' || c == '-'))
            negative = c == '-';
        else if (is_digit(c)) {
            digits = true;
            magnitude = std::min(magnitude * 10 + (c - '0'), beyond_range);
        } else
            other = true;
        text.add(c);
    }
    if (!digits || other)
        bad_number("expected an integer", text);
    const std::int64_t value = negative ? -magnitude : magnitude;
    if (value > INT_MAX)
        bad_number("integer too large", text);
    if (value < INT_MIN)
        bad_number("integer too small", text);
    ++numbers_read;
    return static_cast<int>(value);
}

float read_single()
{
    enum class Part { start, whole, fraction, exponent_mark, exponent_sign, exponent };
    // The exponent saturates where no token could make up for it with digits of its own (that
    // would take 10^17 bytes of them), so a long run of exponent digits cannot overflow it.
    constexpr std::int64_t exponent_limit = 100000000000000000;
    Excerpt text;
    Mantissa mantissa;
    Part part = Part::start;
    bool negative = false;
    bool exponent_negative = false;
    std::int64_t exponent = 0;
    bool malformed = false;
    for (int c = token_start(); c != -1 && !is_space(c); c = next_byte()) {
        text.add(c);
        if (malformed)
            continue; // the rest of the token is consumed, not parsed
        if (part == Part::start) {
            part = Part::whole;
            if (c == '+' || c == '-') {
                negative = c == '-';
                continue;
            }
        }
        if (is_digit(c) && (part == Part::whole || part == Part::fraction))
            mantissa.add(c - '0', part == Part::fraction);
        else if (c == '.' && part == Part::whole)
            part = Part::fraction;
        else if ((c == 'e' || c == 'E') && (part == Part::whole || part == Part::fraction) && mantissa.any)
            part = Part::exponent_mark;
        else if ((c == '+' || c == '-') && part == Part::exponent_mark) {
            exponent_negative = c == '-';
            part = Part::exponent_sign;
        } else if (is_digit(c) && part >= Part::exponent_mark) {
            exponent = std::min(exponent * 10 + (c - '0'), exponent_limit);
            part = Part::exponent;
        } else
            malformed = true;
    }
    if (malformed || !mantissa.any || part == Part::exponent_mark || part == Part::exponent_sign)
        bad_number(names_infinity_or_nan(text) ? "not a finite number" : "expected a number", text);

    // The condensed number goes to the C library's strtof, the same conversion as scanf's %f:
    // one rounding, straight from the decimal text to the nearest float.
    std::int64_t power = mantissa.scale + (exponent_negative ? -exponent : exponent);
    if (mantissa.count == 0)
        mantissa.digits[mantissa.count++] = '0';
    if (mantissa.sticky) {
        mantissa.digits[mantissa.count++] = '1';
        --power;
    }
    mantissa.digits[mantissa.count] = '\0';
    // Past 10^100000 any mantissa of at most 201 digits is infinite as a float, and below
    // 10^-100000 zero: the clamp changes no result and keeps the text short.
    power = std::clamp<std::int64_t>(power, -100000, 100000);
    char condensed[sizeof mantissa.digits + 32];
    std::snprintf(condensed, sizeof condensed, "%s%se%lld", negative ? "-" : "", mantissa.digits,
                  static_cast<long long>(power));
    const float value = std::strtof(condensed, nullptr);
    if (!std::isfinite(value))
        bad_number("number too large for single precision", text);
    ++numbers_read;
    return value;
}

void fail(const char* message)
{
    std::fprintf(stderr, "%s: %s\n", current->name, message);
    std::exit(EXIT_FAILURE);
}

void out_of_range()
{
    fail("result out of range");
}

int finish()
{
    // A failed write may have happened at any earlier flush, or happen now, at the last one;
    // either way the answer did not arrive and the exit status must say so.
    const bool failed_before = std::ferror(stdout) != 0;
    errno = 0;
    const bool failed_now = std::fclose(stdout) != 0;
    if (failed_before || failed_now)
        fail_with_errno("cannot write standard output", failed_now ? errno : 0);
    return EXIT_SUCCESS;
}

} // namespace cli
