// The command line of leontief-calc.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "line_reader.h"

namespace leontief::cli {

enum class InputFormat { kTab, kCsv };
enum class OutputFormat { kGrossOutput, kReport, kJson, kCsv };

struct CommandLine {
    bool help = false;
    std::optional<int> sectors;           // when absent, the number of rows read
    std::optional<char> decimalSeparator; // when absent '.', or as a CSV input shows it
    InputFormat input = InputFormat::kTab;
    std::optional<char> csvSeparator; // when absent, found from the first line
    OutputFormat output = OutputFormat::kGrossOutput;
    std::vector<std::string> names; // --names, for the report
    Encoding encoding = Encoding::kFound;
    int jobs = 1;       // threads for the calculation; the processor count unless --jobs gives it
    bool steps = false; // --steps: each exchange step's table too
};

// A command line that is not one of the forms in the usage text; what() names the fault.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Accepts "--opt value" and "--opt=value". Throws UsageError.
CommandLine ParseCommandLine(int argc, const char* const* argv);

// The full help text, for --help.
std::string HelpText();

// The short reminder printed after a UsageError.
std::string UsageLine();

} // namespace leontief::cli
