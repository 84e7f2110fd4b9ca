#include "command_line.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace leontief::cli {
namespace {

CommandLine Parse(std::initializer_list<const char*> args) {
    std::vector<const char*> argv{"leontief-calc"};
    argv.insert(argv.end(), args);
    return ParseCommandLine(static_cast<int>(argv.size()), argv.data());
}

struct AcceptedCase {
    std::initializer_list<const char*> args;
    bool help;
    std::optional<int> sectors;
    char separator;
};

TEST(CommandLine, AcceptedForms) {
    const AcceptedCase cases[] = {
        {{}, false, std::nullopt, '.'},
        {{"--sectors", "3"}, false, 3, '.'},
        {{"--sectors=3"}, false, 3, '.'},
        // The windowed program's sector count rule, hexadecimal forms included.
        {{"--sectors", "$A"}, false, 10, '.'},
        // Counts the calculation refuses are its input error, not a command-line fault.
        {{"--sectors", "0"}, false, 0, '.'},
        {{"--sectors", "-7"}, false, -7, '.'},
        {{"--decimal-separator", ","}, false, std::nullopt, ','},
        {{"--decimal-separator=,"}, false, std::nullopt, ','},
        {{"--decimal-separator=="}, false, std::nullopt, '='},
        {{"--decimal-separator", " "}, false, std::nullopt, ' '},
        {{"--decimal-separator", ",", "--sectors", "5"}, false, 5, ','},
        {{"--help"}, true, std::nullopt, '.'},
        {{"-h"}, true, std::nullopt, '.'},
        {{"--sectors", "2", "--help"}, true, 2, '.'},
    };
    for (const AcceptedCase& c : cases) {
        std::string shown;
        for (const char* arg : c.args) {
            shown += std::string(" ") + arg;
        }
        const CommandLine line = Parse(c.args);
        EXPECT_EQ(line.help, c.help) << shown;
        EXPECT_EQ(line.sectors, c.sectors) << shown;
        EXPECT_EQ(line.decimalSeparator, c.separator) << shown;
    }
}

TEST(CommandLine, MalformedForms) {
    const std::initializer_list<const char*> cases[] = {
        {"table.txt"},
        {"--bogus"},
        {"-s", "3"},
        {"--sectors3"},
        {"--help=yes"},
        {"--sectors"},
        {"--sectors", "three"},
        {"--sectors", "3 "},
        {"--sectors", "2.0"},
        {"--sectors", "2147483648"},
        {"--sectors="},
        {"--sectors", "2", "--sectors", "2"},
        {"--decimal-separator"},
        {"--decimal-separator", ""},
        {"--decimal-separator="},
        {"--decimal-separator", ",,"},
        {"--decimal-separator", "\xd9\xab"}, // one character, but two bytes
        {"--decimal-separator", "\t"},
        {"--decimal-separator", "\n"},
        {"--decimal-separator", ",", "--decimal-separator", ","},
    };
    for (const auto& args : cases) {
        std::string shown;
        for (const char* arg : args) {
            shown += std::string(" '") + arg + "'";
        }
        EXPECT_THROW(Parse(args), UsageError) << shown;
    }
}

} // namespace
} // namespace leontief::cli
