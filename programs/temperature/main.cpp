#include "common/cli.h"
#include "func.h"

static constexpr cli::Program program = {
    .name = "temperature",
    .summary = "degrees Celsius in Fahrenheit, and back after cutting to whole degrees",
    .numbers = "tc",
    .description = "It is a temperature in degrees Celsius. Prints it in degrees Fahrenheit, then that value "
                   "cut toward zero to whole degrees and converted back to Celsius, each with two decimals, "
                   "every step rounded to single precision. Above 1193046463 degrees or below -1193046592, the "
                   "Fahrenheit value has no whole number among the integers: a result out of range.",
    .example_input = "37",
    .example_output = "98.60\n36.67\n",
};

int main(int argc, char* argv[])
{
    return cli::run<program>(argc, argv, [](int tc) {
        const float tf = fahr(tc);
        // The check comes before anything is printed, so that there is never half an answer.
        if (!cli::truncates_to_int(tf))
            return cli::out_of_range;
        const int whole_f = static_cast<int>(tf);
        const float tc2 = celsius(whole_f);
        cli::print(cli::fixed(tf, 2), '\n', cli::fixed(tc2, 2), '\n');
        return cli::answered;
    });
}
