#include "command_line.h"

#include <string_view>

#include "number_texts.h"

namespace leontief::cli {

namespace {

constexpr std::string_view kSectors = "--sectors";
constexpr std::string_view kSeparator = "--decimal-separator";

int ParseSectorCount(const std::string& text) {
    // The same rule as the sector count the windowed program reads; a whole number outside
    // the calculation's range is the calculation's input error, not a command-line fault.
    try {
        return leontief::TextToWholeNumber(text);
    } catch (const leontief::ConversionError&) {
        throw UsageError("--sectors needs a whole number, not '" + text + "'");
    }
}

char ParseSeparator(const std::string& text) {
    if (text.size() != 1) {
        throw UsageError("--decimal-separator needs exactly one character, not '" + text + "'");
    }
    // TAB and LF cut the input into cells and rows, so no cell could hold them.
    if (text[0] == '\t' || text[0] == '\n') {
        throw UsageError("--decimal-separator cannot be a tab or a line feed");
    }
    return text[0];
}

} // namespace

CommandLine ParseCommandLine(int argc, const char* const* argv) {
    CommandLine result;
    bool separatorGiven = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            result.help = true;
            continue;
        }

        std::string_view name = arg;
        std::optional<std::string> value;
        if (const std::size_t eq = arg.find('='); arg.substr(0, 2) == "--" && eq != arg.npos) {
            name = arg.substr(0, eq);
            value = std::string(arg.substr(eq + 1));
        }
        if (name != kSectors && name != kSeparator) {
            throw UsageError("unknown argument '" + std::string(arg) + "'");
        }
        if (!value) {
            if (i + 1 >= argc) {
                throw UsageError(std::string(name) + " needs a value");
            }
            value = argv[++i];
        }

        if (name == kSectors) {
            if (result.sectors) {
                throw UsageError("--sectors is given twice");
            }
            result.sectors = ParseSectorCount(*value);
        } else {
            if (separatorGiven) {
                throw UsageError("--decimal-separator is given twice");
            }
            result.decimalSeparator = ParseSeparator(*value);
            separatorGiven = true;
        }
    }
    return result;
}

std::string UsageLine() {
    return "usage: leontief-calc [--sectors N] [--decimal-separator C] < table\n"
           "       leontief-calc --help\n";
}

std::string HelpText() {
    return UsageLine() + R"(
Computes the gross outputs X = (E - A)^-1 * Y of the Leontief input-output model.

The table comes on standard input, one line per row, its cells separated by TAB; a
blank inside a cell belongs to the cell, a CR at the end of a line is dropped and a
missing cell is empty. For n sectors, row i holds a_i0 ... a_i(n-1) and then y_i.

  --sectors N              n, from 1 to 255; rows and cells beyond the input are
                           empty. Without it, n is the number of rows, and an input
                           without any row is refused as a usage fault.
  --decimal-separator C    the decimal separator of the number texts, one
                           character (default ".")
  --help, -h               this text

Prints the n gross outputs, one per line, and exits with 0. Exit status 1: an input
error ("Ошибка при вводе потребления/производства" for the direct costs,
"Ошибка при вводе конечного продукта" for the final products; also for a sector
count outside 1 to 255) or a floating-point failure, on standard error. Exit
status 2: a malformed command line, no rows without --sectors, a line longer than
1 MiB or an input larger than 64 MiB.
)";
}

} // namespace leontief::cli
