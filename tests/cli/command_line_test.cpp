/*
 * Checks how argument lists become a CommandLine, and which ones end in a UsageError instead. The
 * tests pass their arguments through one helper that puts a program name in front, as main would
 * receive it. Two tables cover the accepted and the refused forms, and the remaining tests look at
 * single fields, defaults and the wording of one message. The tests share no data, but on Linux
 * one of them narrows the processor affinity of its thread for a moment and puts it back.
 */
#include "command_line.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>
#ifdef __linux__
#include <sched.h>
#endif

namespace leontief::cli {
namespace {

// The vector ends at the last argument, with no null pointer after it as main's argv has, so the
// parser must go by the count. For {"--sectors", "3"} the count is 3.
CommandLine Parse(std::initializer_list<const char*> args) {
    std::vector<const char*> argv{"leontief-calc"};
    argv.insert(argv.end(), args);
    return ParseCommandLine(static_cast<int>(argv.size()), argv.data());
}

// The lists only point at arrays that live as long as the table they are written in, so rows
// belong in place in a local array, not in copies that outlive it.
struct AcceptedCase {
    std::initializer_list<const char*> args;
    bool help;
    // Empty means the option was not given, which differs from a given 0: the row for "--sectors
    // 0" fails if the parser leaves the field empty.
    std::optional<int> sectors;
    std::optional<char> separator;
};

TEST(CommandLine, AcceptedForms) {
    // Only the first equals sign divides name from value: "--decimal-separator==" gives '='.
    const AcceptedCase cases[] = {
        {{}, false, std::nullopt, std::nullopt},
        {{"--sectors", "3"}, false, 3, std::nullopt},
        {{"--sectors=3"}, false, 3, std::nullopt},
        // The windowed program's sector count rule, hexadecimal forms included.
        {{"--sectors", "$A"}, false, 10, std::nullopt},
        // Counts the calculation refuses are its input error, not a command-line fault.
        {{"--sectors", "0"}, false, 0, std::nullopt},
        {{"--sectors", "-7"}, false, -7, std::nullopt},
        {{"--decimal-separator", ","}, false, std::nullopt, ','},
        {{"--decimal-separator=,"}, false, std::nullopt, ','},
        {{"--decimal-separator=="}, false, std::nullopt, '='},
        {{"--decimal-separator", ",", "--sectors", "5"}, false, 5, ','},
        {{"--help"}, true, std::nullopt, std::nullopt},
        {{"-h"}, true, std::nullopt, std::nullopt},
        {{"--sectors", "2", "--help"}, true, 2, std::nullopt},
    };
    for (const AcceptedCase& c : cases) {
        std::string shown;
        for (const char* arg : c.args) {
            shown += std::string(" ") + arg;
        }
        // An exception here ends the whole test, so the rows after a wrongly refused one are not
        // tried.
        const CommandLine line = Parse(c.args);
        EXPECT_EQ(line.help, c.help) << shown;
        EXPECT_EQ(line.sectors, c.sectors) << shown;
        EXPECT_EQ(line.decimalSeparator, c.separator) << shown;
    }
}

// Only UsageError counts as a refusal; another exception type fails the row too. A repeated option
// is refused even when both values agree, and 2147483648 is one more than a 32-bit int holds.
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
        // A separator that can be told neither from a number's own characters nor from what
        // surrounds it, so result texts would read back as other numbers.
        {"--decimal-separator", "\t"},
        {"--decimal-separator", "\n"},
        {"--decimal-separator", "\r"},
        {"--decimal-separator", "\x7f"},
        {"--decimal-separator", "0"},
        {"--decimal-separator", "9"},
        {"--decimal-separator", "e"},
        {"--decimal-separator", "E"},
        {"--decimal-separator", "+"},
        {"--decimal-separator", "-"},
        {"--decimal-separator", " "},
        {"--decimal-separator", "\xb7"},
        {"--input", "xls"},
        {"--csv-separator", ";"}, // without --input csv
        {"--input", "csv", "--csv-separator", "|"},
        {"--input", "csv", "--csv-separator", ";", "--decimal-separator", ";"},
        {"--input", "csv", "--decimal-separator", "\""},
        {"--report", "--json"},
        {"--report", "--report"},
        {"--names", "a", "--names", "b"},
        {"--decimal-separator", ",", "--decimal-separator", ","},
        {"--output", "xls"},
        {"--output", "csv", "--report"},
        {"--json", "--output", "json"},
        // ";" separates the output's fields.
        {"--output", "csv", "--decimal-separator", ";"},
        {"--encoding", "latin1"},
        {"--names", "a\"b"},   // a quote inside a field
        {"--names", "\"a"},    // and one never closed
        {"--names", "a,b\tc"}, // a control character, as in a name read from the input
        {"--names", "\"a\nb\""},
        {"--jobs", "0"},
        {"--jobs", "-2"},
        {"--jobs", "two"},
        {"--jobs"},
        {"--steps", "--steps"},
    };
    for (const auto& args : cases) {
        std::string shown;
        for (const char* arg : args) {
            // The quotes make an empty argument or a trailing blank, as in '3 ', visible in the
            // failure text.
            shown += std::string(" '") + arg + "'";
        }
        EXPECT_THROW(Parse(args), UsageError) << shown;
    }
}

TEST(CommandLine, OptionsOfTheReportAndTheCsvInput) {
    // The list of names follows CSV quoting: the comma inside the quotes stays in the second name,
    // so two names come out, not three.
    const CommandLine line = Parse({"--input=csv", "--csv-separator", ";", "--report", "--names",
                                    "Промышленность,\"Связь, транспорт\""});
    EXPECT_EQ(line.input, InputFormat::kCsv);
    EXPECT_EQ(line.csvSeparator, ';');
    EXPECT_EQ(line.output, OutputFormat::kReport);
    EXPECT_EQ(line.names, (std::vector<std::string>{"Промышленность", "Связь, транспорт"}));
    EXPECT_EQ(Parse({"--json"}).output, OutputFormat::kJson);
    EXPECT_EQ(Parse({}).output, OutputFormat::kGrossOutput);
    EXPECT_EQ(Parse({}).input, InputFormat::kTab);
    EXPECT_TRUE(Parse({"--steps", "--json"}).steps);
    EXPECT_FALSE(Parse({}).steps);
    // The word "tab" and a real tab character give the same separator.
    EXPECT_EQ(Parse({"--input", "csv", "--csv-separator", "tab"}).csvSeparator, '\t');
    EXPECT_EQ(Parse({"--input", "csv", "--csv-separator=\t"}).csvSeparator, '\t');
}

TEST(CommandLine, OutputEncodingAndJobs) {
    EXPECT_EQ(Parse({"--output", "csv"}).output, OutputFormat::kCsv);
    EXPECT_EQ(Parse({"--output=report"}).output, OutputFormat::kReport);
    EXPECT_EQ(Parse({"--output", "plain"}).output, OutputFormat::kGrossOutput);
    EXPECT_EQ(Parse({}).encoding, Encoding::kFound);
    EXPECT_EQ(Parse({"--encoding", "cp1251"}).encoding, Encoding::kCp1251);
    EXPECT_EQ(Parse({"--encoding=utf-8"}).encoding, Encoding::kUtf8);
    EXPECT_EQ(Parse({"--jobs", "1"}).jobs, 1);
    EXPECT_EQ(Parse({"--jobs=12"}).jobs, 12);
    // Only a lower bound, since the default depends on the machine that runs the test.
    EXPECT_GE(Parse({}).jobs, 1) << "the processor count";
#ifdef __linux__
    // A run pinned to one processor, as a test machine may pin the tests, gets one thread.
    cpu_set_t saved, one;
    // An assertion rather than an expectation: without the saved mask there is nothing to choose a
    // processor from or to restore.
    ASSERT_EQ(sched_getaffinity(0, sizeof saved, &saved), 0);
    CPU_ZERO(&one);
    // Takes the first processor the thread may already use, as the system can refuse one outside
    // its allowed set.
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
        if (CPU_ISSET(cpu, &saved)) {
            CPU_SET(cpu, &one);
            break;
        }
    }
    ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
    // The count is kept in a variable so that the old mask is back before the comparison; later
    // tests in this thread would otherwise stay on one processor.
    const int pinned = Parse({}).jobs;
    sched_setaffinity(0, sizeof saved, &saved);
    EXPECT_EQ(pinned, 1);
#endif
}

TEST(CommandLine, RefusedSeparatorSaysWhy) {
    try {
        Parse({"--decimal-separator", "0"});
        // Reached only when Parse returns; without it an accepted digit would let the test pass
        // with nothing compared.
        ADD_FAILURE() << "a digit was accepted";
    } catch (const UsageError& e) {
        EXPECT_STREQ(e.what(), "--decimal-separator cannot be '0': it is a digit");
    }
}

} // namespace
} // namespace leontief::cli
