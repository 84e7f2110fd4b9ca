// leontief-calc: the gross output calculation on tables from standard input.
#include <cstdio>
#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif
#include <iostream>
#include <new>
#include <string>
#include <vector>

#include "command_line.h"
#include "console_text.h"
#include "output.h"
#include "tables_run.h"

namespace {

// The exit statuses, as --help and the manual page list them.
constexpr int kSuccess = 0;
constexpr int kTableFailure = 1;
// Covers the command line and also input refused as a whole: no rows, a limit passed, or bytes
// that are not text.
constexpr int kUsageFailure = 2;
constexpr int kReadFailure = 3;
constexpr int kWriteFailure = 4;
constexpr int kInternalFailure = 5;

void Complain(const std::string& message) {
    leontief::cli::WriteText(stderr, "leontief-calc: " + message + "\n");
}

int Run(int argc, const char* const* argv) {
    using namespace leontief::cli;
    // Made before the try block so that the handlers can still flush it.
    Output out(stdout);
    // What was computed before a failure still reaches standard output.
    auto flush = [&out] {
        // Called where another failure is about to be reported: a failed write is dropped here, so
        // the first failure keeps its message and its exit status.
        try {
            out.Flush();
        } catch (const WriteFailure&) {
        }
    };
    try {
        const CommandLine options = ParseCommandLine(argc, argv);
        if (options.help) {
            out.Write(HelpText());
            // Flushed inside the try block, so that help which cannot be written ends with
            // kWriteFailure and not with success.
            out.Flush();
            return kSuccess;
        }
#ifdef _WIN32
        // CSV ends its lines with CR LF itself; a text-mode stream would add a CR to each.
        if (options.output == OutputFormat::kCsv) {
            // This has to come before the first result is written, since bytes already passed on
            // would have been translated.
            _setmode(_fileno(stdout), _O_BINARY);
        }
#endif
        FileSource in(stdin);
        // Each of the three outcomes returns from here; the return after the handlers serves a
        // value outside them.
        switch (RunTables(options, in, out, stderr)) {
        case RunOutcome::kAllComputed:
            return kSuccess;
        case RunOutcome::kTableFailed:
            return kTableFailure;
        case RunOutcome::kNoRows:
            Complain("the input holds no rows; give a table or --sectors N\n" + UsageLine());
            return kUsageFailure;
        }
    } catch (const UsageError& e) {
        // The parentheses make a std::string of the right-hand side first; without them two
        // character pointers would be added, which does not compile.
        Complain(e.what() + ("\n" + UsageLine()));
        return kUsageFailure;
    } catch (const InputTooLarge& e) {
        // Flushing before the message matters when both streams share a terminal: the results of
        // earlier tables come first, then the reason the run stopped.
        flush();
        Complain(e.what());
        return kUsageFailure;
    } catch (const MalformedInput& e) {
        flush();
        Complain(e.what());
        return kUsageFailure;
    } catch (const ReadFailure& e) {
        flush();
        Complain(std::string("cannot read standard input: ") + e.what());
        return kReadFailure;
    } catch (const WriteFailure& e) {
        // No flush here: the output has just failed, and Output::Flush has already dropped what it
        // held.
        Complain(std::string("cannot write standard output: ") + e.what());
        return kWriteFailure;
    } catch (const std::bad_alloc&) {
        flush();
        Complain("out of memory");
        return kInternalFailure;
    } catch (const std::exception& e) {
        // InputTooLarge, MalformedInput, ReadFailure and WriteFailure derive from
        // std::runtime_error, so this handler must stay below theirs, or they would end with the
        // internal status.
        flush();
        Complain(std::string("unexpected failure: ") + e.what());
        return kInternalFailure;
    } catch (...) {
        Complain("unexpected failure");
        return kInternalFailure;
    }
    return kInternalFailure;
}

} // namespace

int main(int argc, char** argv) {
    // This vector owns the texts that pointers refers to, so it must outlive Run and stay
    // unchanged once c_str has been taken.
    const std::vector<std::string> arguments = leontief::cli::ArgumentsInUtf8(argc, argv);
    std::vector<const char*> pointers;
    for (const std::string& argument : arguments) {
        pointers.push_back(argument.c_str());
    }
    // Closes the array with a null at index argc, as argv itself is closed.
    pointers.push_back(nullptr);
    return Run(argc, pointers.data());
}
