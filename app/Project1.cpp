// The program's entry: it takes no command-line arguments and ends with exit code 0.
#include "Startup.h"
#include "Unit5.h"
#include "platform/Application.h"

int main() {
    platform::TApplication application;
    application.Initialize();
    return RunProgram(kSplashInterval);
}
