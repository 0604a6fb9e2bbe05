// Compares cli::format_fixed with snprintf("%.*f") on every float, widened to double, at the
// decimals the programs print (or those given), and cli::format_integer and cli::format_padded
// with "%d" and "%02d" on every int; prints the first differences if there are any. A one-off
// check that the fast formatting prints the same digits as printf, ties included.
//
//     fixed_digits [DECIMALS...]      (default 2 3; takes a few minutes on a few cores)

#include "cli/text/format.h"
#include "cli/text/parse.h"
#include "cli/text/quote.h"

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

int main(int argc, char* argv[])
{
    std::vector<int> decimals;
    for (int i = 1; i < argc; ++i) {
        const cli::ParsedInteger number = cli::parse_integer(argv[i]);
        if (number.error != cli::ParseError::none || number.value < 0 || number.value > 9) {
            std::fprintf(stderr, "fixed_digits: decimals from 0 to 9, got %s\n", cli::quoted(argv[i]).c_str());
            return 2;
        }
        decimals.push_back(number.value);
    }
    if (decimals.empty())
        decimals = {2, 3};

    std::atomic<std::uint64_t> differences{0};
    const unsigned threads = std::max(1U, std::thread::hardware_concurrency());
    std::vector<std::thread> workers;
    for (unsigned t = 0; t < threads; ++t) {
        workers.emplace_back([&, t] {
            char fast[cli::formatted_size + 16];
            char slow[cli::formatted_size + 16];
            for (std::uint64_t bits = t; bits <= 0xffffffff; bits += threads) {
                float value = 0.0f;
                const auto word = static_cast<std::uint32_t>(bits);
                std::memcpy(&value, &word, sizeof value);
                for (const int d : decimals) {
                    *cli::format_fixed(fast, value, d) = '\0';
                    std::snprintf(slow, sizeof slow, "%.*f", d, static_cast<double>(value));
                    if (std::strcmp(fast, slow) != 0 && differences++ < 10)
                        std::printf("0x%08x (%a), %d decimals: \"%s\", printf \"%s\"\n", word,
                            static_cast<double>(value), d, fast, slow);
                }
                // The same bits as an int.
                const auto number = static_cast<int>(word);
                *cli::format_integer(fast, number) = '\0';
                std::snprintf(slow, sizeof slow, "%d", number);
                if (std::strcmp(fast, slow) != 0 && differences++ < 10)
                    std::printf("%d: \"%s\", printf \"%s\"\n", number, fast, slow);
                *cli::format_padded(fast, number, 2) = '\0';
                std::snprintf(slow, sizeof slow, "%02d", number);
                if (std::strcmp(fast, slow) != 0 && differences++ < 10)
                    std::printf("%d, two places: \"%s\", printf \"%s\"\n", number, fast, slow);
            }
        });
    }
    for (std::thread& worker : workers)
        worker.join();
    std::printf("%llu differences in %llu floats and as many ints\n",
        static_cast<unsigned long long>(differences.load()), 0x100000000ULL);
    return differences == 0 ? 0 : 1;
}
