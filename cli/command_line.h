// The command line of leontief-calc.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>

namespace leontief::cli {

struct CommandLine {
    bool help = false;
    std::optional<int> sectors; // when absent, the number of rows read
    char decimalSeparator = '.';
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
