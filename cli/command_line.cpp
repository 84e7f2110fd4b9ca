/*
 * Turns argv into a CommandLine or throws a UsageError whose text names the fault. One pass over
 * the arguments matches each of them, a small parser per option turns its text into a typed value,
 * and a shared helper refuses a repeated option other than help. Settings that have a default are
 * held in optionals during the pass, so a clash such as --report with --json is seen before
 * defaults hide what was given. Checks on combinations come last, because they read the resolved
 * input and output formats.
 */
#include "command_line.h"

#include <algorithm>
#include <string_view>
#ifdef __linux__
#include <sched.h>
#endif
#include <thread>

#include "csv_input.h"
#include "number_texts.h"
#include "shown_text.h"

namespace leontief::cli {

namespace {

// The options that take a value, as they read once any "=value" is cut off. The flags without a
// value are compared as literals in ParseCommandLine.
constexpr std::string_view kSectors = "--sectors";
constexpr std::string_view kSeparator = "--decimal-separator";
constexpr std::string_view kInput = "--input";
constexpr std::string_view kCsvSeparator = "--csv-separator";
constexpr std::string_view kNames = "--names";
constexpr std::string_view kEncoding = "--encoding";
constexpr std::string_view kOutput = "--output";
constexpr std::string_view kJobs = "--jobs";

// More threads than this only wait on one another.
constexpr int kMostJobs = 1024;

// The processors this process may run on: a job pinned to two of them gets two threads.
int ProcessorCount() {
#ifdef __linux__
    cpu_set_t set;
    // The call fails where, for one, the kernel's processor mask is larger than this fixed-size
    // set; the count further down then serves instead.
    if (sched_getaffinity(0, sizeof set, &set) == 0) {
        return std::max(1, CPU_COUNT(&set));
    }
#endif
    // hardware_concurrency may return 0 when it cannot tell, and the calculation needs at least
    // one thread.
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

int ParseJobs(const std::string& text) {
    // Stays 0 when the text is no whole number, so "x", "0" and "1025" all end in the range check
    // below with the same message.
    int jobs = 0;
    try {
        jobs = leontief::TextToWholeNumber(text);
    } catch (const leontief::ConversionError&) {
    }
    if (jobs < 1 || jobs > kMostJobs) {
        throw UsageError("--jobs needs a whole number from 1 to " + std::to_string(kMostJobs) +
                         ", not '" + ShownBytes(text) + "'");
    }
    return jobs;
}

int ParseSectorCount(const std::string& text) {
    // The same rule as the sector count the windowed program reads; a whole number outside
    // the calculation's range is the calculation's input error, not a command-line fault.
    try {
        return leontief::TextToWholeNumber(text);
    } catch (const leontief::ConversionError&) {
        throw UsageError("--sectors needs a whole number, not '" + text + "'");
    }
}

// Names as a CSV record, refused as a name read from the input is when it holds a control
// character: it would garble the report's columns or the terminal.
std::vector<std::string> ParseNames(const std::string& list) {
    std::vector<std::string> names;
    try {
        // The separator here is a comma whatever --csv-separator says; a name holding a comma goes
        // in quotes, so "Oil, gas",Farming gives two names.
        names = SplitCsvRecord(list, ',');
    } catch (const CsvSyntaxError& e) {
        throw UsageError(std::string("--names: ") + e.what());
    }
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string& name = names[i];
        if (std::any_of(name.begin(), name.end(),
                        [](char c) { return IsControlCharacter(static_cast<unsigned char>(c)); })) {
            throw UsageError("--names: name " + std::to_string(i + 1) + " '" + CellExcerpt(name) +
                             "' holds a control character");
        }
    }
    return names;
}

// Why a character cannot be the decimal separator, or nullptr when it can: a result text
// written with it must read back as the same number, and the input must still split into cells.
const char* SeparatorFault(char c) {
    // Plain char may be signed, and then a byte such as 0xD0 is negative and would slip past the
    // comparison with 127.
    const auto byte = static_cast<unsigned char>(c);
    if (byte > 127) {
        return "is not an ASCII character";
    }
    if (IsControlCharacter(byte)) {
        return "is a control character";
    }
    if (c == ' ') {
        return "is a blank, which may stand around a number";
    }
    if (c >= '0' && c <= '9') {
        return "is a digit";
    }
    if (c == '+' || c == '-') {
        return "is a sign";
    }
    // With 'e' as the separator, 1e5 could mean one and a half or one hundred thousand.
    if (c == 'e' || c == 'E') {
        return "is the exponent letter";
    }
    return nullptr;
}

char ParseSeparator(const std::string& text) {
    // The size counts bytes, so a Cyrillic letter in UTF-8, being two bytes, is refused here and
    // not by SeparatorFault.
    if (text.size() != 1) {
        throw UsageError("--decimal-separator needs exactly one character, not '" +
                         ShownBytes(text) + "'");
    }
    if (const char* fault = SeparatorFault(text[0])) {
        throw UsageError("--decimal-separator cannot be '" + ShownBytes(text) + "': it " + fault);
    }
    return text[0];
}

// One of an option's words, or a UsageError that lists them: "--input is tab or csv, not 'x'".
template <typename T> struct Word {
    const char* text;
    T value;
};

// N is deduced from the table passed in, so a word added to a table is both accepted and listed in
// the message with no change here.
template <typename T, std::size_t N>
T ParseWord(const std::string& text, std::string_view option, const Word<T> (&words)[N]) {
    std::string listed;
    for (std::size_t i = 0; i < N; ++i) {
        if (text == words[i].text) {
            return words[i].value;
        }
        // The joint depends on the position: nothing before the first word, " or " before the
        // last, a comma between. For kOutputs this builds "plain, report, json or csv".
        listed += (i == 0 ? "" : i + 1 == N ? " or " : ", ") + std::string(words[i].text);
    }
    throw UsageError(std::string(option) + " is " + listed + ", not '" + ShownBytes(text) + "'");
}

constexpr Word<InputFormat> kInputs[] = {{"tab", InputFormat::kTab}, {"csv", InputFormat::kCsv}};
constexpr Word<OutputFormat> kOutputs[] = {{"plain", OutputFormat::kGrossOutput},
                                           {"report", OutputFormat::kReport},
                                           {"json", OutputFormat::kJson},
                                           {"csv", OutputFormat::kCsv}};
constexpr Word<Encoding> kEncodings[] = {{"utf-8", Encoding::kUtf8}, {"cp1251", Encoding::kCp1251}};

char ParseCsvSeparator(const std::string& text) {
    // Both the word and a real TAB character are taken, since a TAB is awkward to type in a shell.
    if (text == "tab" || text == "\t") {
        return '\t';
    }
    if (text != ";" && text != ",") {
        throw UsageError("--csv-separator is ';', ',' or tab, not '" + ShownBytes(text) + "'");
    }
    return text[0];
}

// The checks that need the whole command line.
void CheckTogether(const CommandLine& line) {
    if (line.csvSeparator && line.input != InputFormat::kCsv) {
        throw UsageError("--csv-separator needs --input csv");
    }
    // A decimal comma passes, because output fields are separated by ';' and numbers are written
    // without quotes.
    if (line.output == OutputFormat::kCsv && line.decimalSeparator &&
        (*line.decimalSeparator == ';' || *line.decimalSeparator == '"')) {
        throw UsageError("--decimal-separator cannot be '" +
                         std::string(1, *line.decimalSeparator) +
                         "' with --output csv, where it quotes or separates fields");
    }
    // Without --csv-separator the separator is not known yet, so only the quote can be refused
    // here. With both options set to ',' the line is rejected.
    if (line.input == InputFormat::kCsv && line.decimalSeparator) {
        const char c = *line.decimalSeparator;
        if (c == '"' || (line.csvSeparator && c == *line.csvSeparator)) {
            throw UsageError("--decimal-separator cannot be '" + std::string(1, c) +
                             "' in CSV, where it quotes or separates fields");
        }
    }
}

// The place in argv, shared by the loop in ParseCommandLine and Value. Value steps i onto the
// argument it consumes, so the loop's own increment then lands on the next option.
struct Reader {
    int argc;
    const char* const* argv;
    int i = 1;
    std::string_view name;

    std::string Value(const std::optional<std::string>& joined) {
        // A joined value counts even when empty: "--names=" yields an empty text and does not take
        // the next argument.
        if (joined) {
            return *joined;
        }
        if (i + 1 >= argc) {
            throw UsageError(std::string(name) + " needs a value");
        }
        return argv[++i];
    }
};

// The value is parsed before the call, so a malformed second value is reported for its own fault,
// not as a repetition.
template <typename T> void SetOnce(std::optional<T>& slot, T value, std::string_view name) {
    if (slot) {
        throw UsageError(std::string(name) + " is given twice");
    }
    slot = value;
}

} // namespace

CommandLine ParseCommandLine(int argc, const char* const* argv) {
    CommandLine result;
    // For these flags only presence matters; they are optionals so that SetOnce can tell a first
    // use from a second.
    std::optional<bool> report, json, namesGiven, steps;
    std::optional<InputFormat> input;
    std::optional<Encoding> encoding;
    std::optional<OutputFormat> output;
    std::optional<int> jobs;
    Reader reader{argc, argv, 1, {}};
    for (; reader.i < argc; ++reader.i) {
        const std::string_view arg = argv[reader.i];
        // Help does not end the loop: the remaining arguments are still checked, and a bad one
        // still throws.
        if (arg == "--help" || arg == "-h") {
            result.help = true;
            continue;
        }
        if (arg == "--report") {
            SetOnce(report, true, arg);
            continue;
        }
        if (arg == "--json") {
            SetOnce(json, true, arg);
            continue;
        }
        if (arg == "--steps") {
            SetOnce(steps, true, arg);
            continue;
        }

        reader.name = arg;
        std::optional<std::string> joined;
        // Only the first '=' splits, so "--names=A=B" gives the value "A=B". A flag with a value,
        // such as "--json=1", matched no literal above and ends as an unknown argument.
        if (const std::size_t eq = arg.find('='); arg.substr(0, 2) == "--" && eq != arg.npos) {
            reader.name = arg.substr(0, eq);
            joined = std::string(arg.substr(eq + 1));
        }
        const std::string_view name = reader.name;
        if (name == kSectors) {
            SetOnce(result.sectors, ParseSectorCount(reader.Value(joined)), name);
        } else if (name == kSeparator) {
            SetOnce(result.decimalSeparator, ParseSeparator(reader.Value(joined)), name);
        } else if (name == kInput) {
            SetOnce(input, ParseWord(reader.Value(joined), name, kInputs), name);
        } else if (name == kCsvSeparator) {
            SetOnce(result.csvSeparator, ParseCsvSeparator(reader.Value(joined)), name);
        } else if (name == kJobs) {
            SetOnce(jobs, ParseJobs(reader.Value(joined)), name);
        } else if (name == kOutput) {
            SetOnce(output, ParseWord(reader.Value(joined), name, kOutputs), name);
        } else if (name == kEncoding) {
            SetOnce(encoding, ParseWord(reader.Value(joined), name, kEncodings), name);
        } else if (name == kNames) {
            // An empty list of names cannot show whether the option was given, hence the separate
            // marker.
            SetOnce(namesGiven, true, name);
            result.names = ParseNames(reader.Value(joined));
        } else {
            throw UsageError("unknown argument '" + ShownBytes(std::string(arg)) + "'");
        }
    }
    if (report && json) {
        throw UsageError("--report and --json cannot be given together");
    }
    if (output && (report || json)) {
        throw UsageError(std::string("--output and ") + (report ? "--report" : "--json") +
                         " cannot be given together");
    }
    result.steps = steps.has_value();
    // The checks above leave at most one of the three set, so the order of the cases decides
    // nothing.
    result.output = output   ? *output
                    : json   ? OutputFormat::kJson
                    : report ? OutputFormat::kReport
                             : OutputFormat::kGrossOutput;
    result.input = input.value_or(InputFormat::kTab);
    result.encoding = encoding.value_or(Encoding::kFound);
    result.jobs = jobs ? *jobs : ProcessorCount();
    // Must follow the assignments above: it reads input and output with their defaults filled in.
    CheckTogether(result);
    return result;
}

// Written by hand, so it has to be changed together with the option names and word tables above.
std::string UsageLine() {
    return "usage: leontief-calc [--sectors N] [--decimal-separator C] [--input tab|csv]\n"
           "                     [--csv-separator C|tab] [--encoding utf-8|cp1251]\n"
           "                     [--report | --json | --output plain|report|json|csv]\n"
           "                     [--names LIST] [--jobs N] [--steps] < tables\n"
           "       leontief-calc --help\n";
}

} // namespace leontief::cli
