#include "cli/check/draw.h"

#include "cli/check/line.h"
#include "cli/text/digits.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <iterator>
#include <limits>
#include <vector>

namespace cli {

std::uint64_t Draw::bits()
{
    // splitmix64: each state gives 64 bits that pass the usual tests of randomness.
    std::uint64_t z = (state_ += 0x9e3779b97f4a7c15);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9;
    z = (z ^ (z >> 27)) * 0x94d049bb133111eb;
    return z ^ (z >> 31);
}

std::uint64_t Draw::below(std::uint64_t bound)
{
    // The high half of a 128-bit product, redrawn where it would favour some values (Lemire).
    using detail::uint128;
    for (;;) {
        const uint128 product = static_cast<uint128>(bits()) * bound;
        const auto low = static_cast<std::uint64_t>(product);
        if (low >= (0 - bound) % bound)
            return static_cast<std::uint64_t>(product >> 64);
    }
}

int Draw::within(int least, int most)
{
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(most) - least) + 1;
    return static_cast<int>(least + static_cast<std::int64_t>(below(span)));
}

int Draw::one_of(std::initializer_list<int> values)
{
    return values.begin()[below(values.size())];
}

int Draw::any()
{
    return static_cast<int>(static_cast<std::uint32_t>(bits()));
}

int Draw::integer()
{
    constexpr int largest = std::numeric_limits<int>::max();
    constexpr int smallest = std::numeric_limits<int>::min();
    const auto signed_as_drawn = [this](std::int64_t magnitude) {
        const std::int64_t value = chance(50) ? -magnitude : magnitude;
        return static_cast<int>(std::clamp<std::int64_t>(value, smallest, largest));
    };
    switch (below(10)) {
    case 0:
        return 0;
    case 1:
        return small();
    case 2:
        return within(-1000, 1000);
    case 3: // the ends of the range and their neighbours
        return one_of({smallest, smallest + 1, smallest + 2, largest, largest - 1, largest - 2});
    case 4: { // where a float stops holding every integer, and a power of two beyond
        const std::int64_t power = std::int64_t{1} << (24 + below(2) * 7);
        const int off = within(-3, 3);
        return signed_as_drawn(power + off);
    }
    case 5: { // a power of ten and its neighbours
        std::int64_t power = 1;
        for (std::uint64_t i = 1 + below(9); i > 0; --i)
            power *= 10;
        const int off = within(-1, 1);
        return signed_as_drawn(power + off);
    }
    case 6:
        return within(-65536, 65536);
    default:
        return any();
    }
}

std::string Draw::text_of(float value)
{
    char text[32];
    const std::to_chars_result end = std::to_chars(text, text + sizeof text, value);
    return {text, end.ptr};
}

std::string Draw::hundredths_text(int count)
{
    const std::string whole = std::to_string(std::abs(count) / 100);
    const int cents = std::abs(count) % 100;
    std::string text = count < 0 ? "-" : "";
    text += whole;
    if (cents != 0)
        text.append(".").append(cents % 10 == 0 ? std::to_string(cents / 10) : std::to_string(100 + cents).substr(1));
    return text;
}

std::string Draw::decimal()
{
    switch (below(8)) {
    case 0: // one or two decimals, as most factors are typed
        return hundredths(1000);
    case 1: { // the edges, and the factors everyone tries
        constexpr std::string_view edges[] = {"0", "1", "-1", "0.5", "0.1", "1.5", "2", "-0.5", "0.3333333", "1.1",
            "10", "0.01", "-0", "1e-45", "3.4028235e38", "1.1754944e-38", "0.99999994", "1.0000001"};
        return std::string(edges[below(std::size(edges))]);
    }
    case 2: { // k/n to seven digits: a product n * x then falls on or next to a whole number
        const int n = within(2, 1000);
        const int k = within(-3 * n, 3 * n);
        return text_of(static_cast<float>(k) / static_cast<float>(n));
    }
    case 3: { // a float of any size: random bits, finite
        for (;;) {
            const float value = std::bit_cast<float>(static_cast<std::uint32_t>(bits()));
            if (std::isfinite(value))
                return text_of(value);
        }
    }
    default: { // a float of moderate size
        const float fraction = static_cast<float>(below(1 << 24)) / 16777216.0f;
        const float value = std::ldexp(fraction, within(-8, 8));
        return text_of(chance(50) ? -value : value);
    }
    }
}

std::string line(std::initializer_list<Typed> numbers)
{
    std::vector<std::string> texts;
    for (const Typed& number : numbers)
        texts.push_back(number.text);
    return detail::joined(texts);
}

} // namespace cli
