// Writes a number of texts for callgrind to count: number_text_count quick|exact written|any COUNT.
// bench/measure-number-texts takes the difference of two counts, so that start-up drops out.
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "number_text_values.h"
#include "number_texts.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        return 2;
    }
    const auto write =
        std::strcmp(argv[1], "exact") == 0
            ? leontief::RealToTextExactly
            : static_cast<void (*)(double, char, std::string&)>(leontief::RealToText);
    const std::vector<double> values = number_text_values::Values(
        std::strcmp(argv[2], "any") == 0 ? number_text_values::kAnyExponent
                                         : number_text_values::kWritten);
    const long count = std::atol(argv[3]);
    std::string text;
    std::size_t characters = 0;
    for (long k = 0; k < count; ++k) {
        write(values[static_cast<std::size_t>(k) % values.size()], '.', text);
        characters += text.size();
    }
    return characters == 1 ? 1 : 0;
}
