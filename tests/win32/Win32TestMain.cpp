// One application object for the whole run, as the program has.
#include "platform/Application.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    platform::TApplication application;
    application.Initialize();
    return RUN_ALL_TESTS();
}
