// A call of the system that fails ends in the default error report, with the call's name and
// the system's own message for the error, and leaves no half-made control behind.
#include "Win32TestSupport.h"
#include "platform/Application.h"
#include "platform/Form.h"
#include "platform/Guard.h"
#include "platform/Panel.h"

#include "ControlImpl.h"
#include "SystemCall.h"
#include "Win32FormImpl.h"

#include <gtest/gtest.h>

using namespace testing_win32;
using platform::Application;

namespace {

TEST(SystemCall, AFailedCallIsReportedWithItsNameAndTheSystemsMessage) {
    BoxAnswerer answerer;
    platform::TForm form;
    // A control on a window that is gone: the system makes no window for it.
    DestroyWindow(platform::Win32Impl(form).Window());
    bool made = false;
    EXPECT_FALSE(platform::RunGuarded([&form, &made] {
        platform::TPanel panel{form};
        made = true;
    }));
    EXPECT_FALSE(made);
    ASSERT_EQ(answerer.boxes.size(), 1u);
    EXPECT_EQ(answerer.boxes[0].caption, Application->Title());
    // Wine's English message for ERROR_INVALID_WINDOW_HANDLE, from FormatMessageW.
    EXPECT_EQ(answerer.boxes[0].text, "CreateWindowExW: Invalid window handle.");
    EXPECT_TRUE(platform::Win32Impl(form).children.empty());
}

TEST(SystemCall, TheMessageIsTheSystemsTextWithoutItsLineEnd) {
    EXPECT_EQ(platform::SystemMessage(ERROR_ACCESS_DENIED), "Access denied.");
    // An error the system has no text for still says which.
    EXPECT_EQ(platform::SystemMessage(0x2FFFFFFF), "system error 805306367");
}

} // namespace
