// The program's entry: it takes no command-line arguments and ends with exit code 0.
#include "Startup.h"
#include "Unit5.h"
#include "platform/Application.h"
#include "platform/ErrorReport.h"

#include <exception>

int main() {
    // A failure outside every handler's guard (a window or timer the system would not make
    // while the program starts) ends the run, reported as a handler's failure would be.
    try {
        platform::TApplication application;
        application.Initialize();
        try {
            return RunProgram(kSplashInterval);
        } catch (const std::exception& failure) {
            application.ShowException(failure.what());
            return 1;
        }
    } catch (const std::exception& failure) {
        platform::ShowErrorReport("", failure.what());
        return 1;
    }
}
