// The program's entry: it takes no command-line arguments and ends with exit code 0.
#include "Application.h"
#include "Startup.h"
#include "Unit5.h"

int main() {
    platform::TApplication application;
    application.Initialize();
    return RunProgram(kSplashInterval);
}
