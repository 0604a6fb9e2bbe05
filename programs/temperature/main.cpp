#include "cli/cli.h"
#include "func.h"

#include <cmath>
#include <string>

static constexpr cli::Program program = {
    .name = "temperature",
    .summary = "degrees Celsius in Fahrenheit, and back after cutting to whole degrees",
    .number_names = "tc",
    .description = "It is a temperature in degrees Celsius. Prints it in degrees Fahrenheit, then that value "
                   "cut toward zero to whole degrees and converted back to Celsius, each with two decimals, "
                   "every step rounded to single precision. Above 1193046463 degrees or below -1193046592, the "
                   "Fahrenheit value has no whole number among the integers: a result out of range.",
    .example_input = "37",
    .example_output = "98.60\n36.67\n",
};

// Temperatures anywhere, and where solutions part: the freezing point and the values around it,
// -40, where Fahrenheit is near zero and cutting it goes the other way from rounding it down
// (-18), and from 16386 degrees on, where double and float part.
static std::string problem(cli::Draw& draw)
{
    switch (draw.below(5)) {
    case 0:
        return cli::line({draw.within(-100, 120)});
    case 1:
        return cli::line({draw.one_of({0, 1, -1, 37, 100, -40, -17, -18, -21, 16386, 36392, -16386, 1193046463})});
    case 2:
        return cli::line({draw.within(-50000, 50000)});
    case 3: // up to the ends of what a whole Fahrenheit value allows
        return cli::line({draw.within(-1193046592, 1193046463)});
    default:
        return cli::line({draw.integer()});
    }
}

// What a solution prints from its Fahrenheit value and the whole degrees it makes of it.
static void print_from(float tf, float whole, const char* format)
{
    if (cli::truncates_to_int(whole))
        cli::printf(format, static_cast<double>(tf), static_cast<double>(celsius(static_cast<int>(whole))));
}

static constexpr cli::Mistake<int> mistakes[] = {
    {"computes in double instead of float",
        [](int tc) {
            const double tf = static_cast<double>(tc) * 9 / 5 + 32;
            if (std::fabs(tf) < 2147483648.0) {
                const double tc2 = (static_cast<double>(static_cast<int>(tf)) - 32) * 5 / 9;
                cli::printf("%.2f\n%.2f\n", tf, tc2);
            }
        }},
    {"multiplies by 9/5 as one factor, 1.8, instead of by 9 and then dividing by 5",
        [](int tc) {
            const float tf = static_cast<float>(tc) * (9.0f / 5.0f) + 32.0f;
            print_from(tf, tf, "%.2f\n%.2f\n");
        }},
    {"rounds the Fahrenheit value to the nearest whole degree instead of cutting it toward zero",
        [](int tc) { print_from(fahr(tc), std::round(fahr(tc)), "%.2f\n%.2f\n"); }},
    {"cuts the Fahrenheit value down (floor) instead of toward zero",
        [](int tc) { print_from(fahr(tc), std::floor(fahr(tc)), "%.2f\n%.2f\n"); }},
    {"divides 9 by 5 and 5 by 9 as integers, which gives 1 and 0",
        [](int tc) {
            // NOLINTBEGIN(bugprone-integer-division): the mistake itself
            const float tf = static_cast<float>(tc) * static_cast<float>(9 / 5) + 32.0f;
            if (!cli::truncates_to_int(tf))
                return;
            const float tc2 = (static_cast<float>(static_cast<int>(tf)) - 32.0f) * static_cast<float>(5 / 9);
            // NOLINTEND(bugprone-integer-division)
            cli::printf("%.2f\n%.2f\n", static_cast<double>(tf), static_cast<double>(tc2));
        }},
    {"prints one decimal instead of two", [](int tc) { print_from(fahr(tc), fahr(tc), "%.1f\n%.1f\n"); }},
    {"prints three decimals instead of two", [](int tc) { print_from(fahr(tc), fahr(tc), "%.3f\n%.3f\n"); }},
};

static constexpr cli::Exercise<int> exercise = {.problem = problem, .mistakes = mistakes};

int main(int argc, char* argv[])
{
    return cli::run<program, exercise>(argc, argv, [](cli::integer auto tc) {
        using Integer = decltype(tc);
        const auto tf = cli::named("tf", fahr(tc));
        // The check comes before anything is printed, so that there is never half an answer.
        if (!cli::truncates_to_int(tf))
            return cli::out_of_range;
        const Integer whole_f = cli::named("whole_f", static_cast<Integer>(tf));
        const auto tc2 = cli::named("tc2", celsius(whole_f));
        cli::print(cli::fixed(tf, 2), '\n', cli::fixed(tc2, 2), '\n');
        return cli::answered;
    });
}
