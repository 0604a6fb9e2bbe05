#pragma once

// Random input lines for a program, from the kinds of its numbers: "iiiiii" for six ints, "if"
// for an int and a decimal number. Numbers come from every magnitude, small and full range; for
// the tests, lines also come blank, with odd white space, bad, short, out of range or with text
// after the numbers. No line holds a newline.

#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>

namespace lines {

using Random = std::mt19937_64;

inline std::uint64_t below(Random& random, std::uint64_t bound)
{
    return std::uniform_int_distribution<std::uint64_t>(0, bound - 1)(random);
}

inline bool chance(Random& random, double probability)
{
    return std::bernoulli_distribution(probability)(random);
}

inline std::string digits(Random& random, std::size_t count)
{
    std::string text;
    for (std::size_t i = 0; i < count; ++i)
        text += static_cast<char>('0' + below(random, 10));
    return text;
}

// An int in decimal: below 10, 1000 or 2^16, anywhere in the range, or at its ends.
inline std::string integer(Random& random)
{
    constexpr std::int64_t ends[] = {0, 1, -1, 2147483647, -2147483647, -2147483648};
    std::int64_t value = 0;
    switch (below(random, 5)) {
    case 0:
        value = static_cast<std::int64_t>(below(random, 10));
        break;
    case 1:
        value = static_cast<std::int64_t>(below(random, 1000));
        break;
    case 2:
        value = static_cast<std::int64_t>(below(random, 65536));
        break;
    case 3:
        value = static_cast<std::int64_t>(below(random, std::uint64_t{1} << 31));
        break;
    default:
        return std::to_string(ends[below(random, std::size(ends))]);
    }
    return std::to_string(chance(random, 0.5) ? -value : value);
}

// A finite decimal number: digits around a point, now and then with an exponent.
inline std::string decimal(Random& random)
{
    std::string text = chance(random, 0.4) ? "-" : "";
    const std::size_t whole = below(random, 9);
    const std::size_t fraction = below(random, 10);
    text += whole == 0 && fraction == 0 ? "1" : digits(random, whole);
    if (fraction > 0 || chance(random, 0.1))
        text.append(".").append(digits(random, fraction));
    if (chance(random, 0.25))
        text.append(chance(random, 0.5) ? "e" : "E").append(std::to_string(static_cast<int>(below(random, 41)) - 20));
    return text;
}

inline std::string number(Random& random, char kind)
{
    return kind == 'f' ? decimal(random) : integer(random);
}

// The numbers of one problem, separated by single blanks: what a table of problems holds.
inline std::string valid_line(std::string_view kinds, Random& random)
{
    std::string line;
    for (const char kind : kinds) {
        if (!line.empty())
            line += ' ';
        line += number(random, kind);
    }
    return line;
}

// Tokens no program takes, tokens out of range, and tokens long enough to be shortened in a
// message.
inline std::string bad_token(char kind, Random& random)
{
    static constexpr std::array<std::string_view, 24> tokens = {"x", "4.5", "1e3", "0x10", "+", "-", "--5", "5-",
        "1,000", "2147483648", "-2147483649", "99999999999999999999", "1e", "1e+", ".", "e5", "inf", "-NaN", "1e39",
        "\x1b[2J", "caf\xc3\xa9", std::string_view("\0", 1), "\x7f", "/"};
    switch (below(random, 4)) {
    case 0:
        return std::string(33 + below(random, 10), '9');
    case 1:
        return std::string(40, '0').append(kind == 'f' ? "1.5" : "7");
    default:
        return std::string(tokens[below(random, tokens.size())]);
    }
}

inline std::string space(Random& random)
{
    static constexpr std::string_view blanks[] = {" ", " ", " ", "  ", "\t", "\r", "\v", "\f", " \t "};
    return std::string(blanks[below(random, std::size(blanks))]);
}

// A line of any kind a table might hold, good or bad.
inline std::string any_line(std::string_view kinds, Random& random)
{
    const std::uint64_t kind = below(random, 20);
    if (kind == 0)
        return "";
    if (kind == 1)
        return space(random) + space(random);

    const std::size_t count = kind == 2 ? below(random, kinds.size()) : kinds.size(); // too few
    const std::size_t bad = kind <= 5 ? below(random, kinds.size()) : kinds.size();   // one bad
    std::string line = chance(random, 0.2) ? space(random) : "";
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0)
            line += kind >= 6 && kind < 9 ? space(random) : " ";
        line += i == bad ? bad_token(kinds[i], random) : number(random, kinds[i]);
    }
    if (kind == 9 || kind == 10)
        line.append(space(random)).append(chance(random, 0.5) ? valid_line(kinds, random) : bad_token('i', random));
    if (chance(random, 0.1))
        line += space(random);
    return line;
}

} // namespace lines
