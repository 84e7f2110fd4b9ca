// One application object for the whole run, as the program has; the runner in the browser's
// side hears the status when the tests are done.
#include "platform/Application.h"

#include <emscripten.h>

#include <gtest/gtest.h>

// clang-format off
EM_JS(void, lpd_finished, (int status), { window.lpFinished(status); });
// clang-format on

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    platform::TApplication application;
    application.Initialize();
    const int status = RUN_ALL_TESTS();
    lpd_finished(status);
    return status;
}
