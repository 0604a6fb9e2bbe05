#pragma once

// Random numbers for the problems of --check and --generate, the same from the same seed on every
// machine and build: a generator of its own (splitmix64) and no library distribution, whose
// results the C++ standard leaves to each library.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

namespace cli {

class Draw {
public:
    explicit Draw(std::uint64_t seed) : state_(seed) { }

    std::uint64_t bits();
    // From 0 up to, not including, bound (at least 1).
    std::uint64_t below(std::uint64_t bound);
    bool chance(unsigned percent) { return below(100) < percent; }
    // Any of least..most, both included.
    int within(int least, int most);
    int one_of(std::initializer_list<int> values);

    // An int anywhere in the range, but mostly where solutions go wrong: zero, small numbers of
    // either sign, the ends of the range and their neighbours, the powers of ten and of two near
    // 2^24, where a float stops holding every integer, and their neighbours.
    int integer();
    // One of -12..12.
    int small() { return within(-12, 12); }
    // Any int, each as likely.
    int any();

    // A decimal number as a person types it: short decimals (0.5, 1.1, -2.25), the shortest
    // text of a float of any size, a fraction k/n near a whole product, and the edges (0, 1,
    // -1, the smallest and largest floats). Always finite.
    std::string decimal();
    // A decimal of at most two places, as money and most factors are typed, from -most/100 to
    // most/100: 0.5, 1.1, -2.25.
    std::string hundredths(int most) { return hundredths_text(within(-most, most)); }
    // So many hundredths as such a decimal: 420 as 4.2.
    static std::string hundredths_text(int count);
    // The shortest decimal text that reads back as exactly this float.
    static std::string text_of(float value);

private:
    std::uint64_t state_;
};

// A number of a problem as typed: an int, or a decimal number already as its text.
struct Typed {
    Typed(int value) : text(std::to_string(value)) { }
    Typed(std::string decimal) : text(std::move(decimal)) { }
    std::string text;
};

// The numbers of a problem as typed on one line, separated by single blanks. In a braced list
// they are drawn from left to right, as the arguments of a function are not: the same seed must
// give the same problem whichever compiler built the program.
std::string line(std::initializer_list<Typed> numbers);

} // namespace cli
