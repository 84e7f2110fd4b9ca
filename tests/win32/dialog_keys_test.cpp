// The forms' keys as the system's dialogs have them: Tab or Shift+Tab into an edit field
// selects its whole text, so what is typed then replaces it.
#include "Win32TestSupport.h"
#include "platform/Edit.h"
#include "platform/Form.h"

#include "ControlImpl.h"

#include <gtest/gtest.h>

#include <string>

using namespace testing_win32;

namespace {

TEST(DialogKeys, TabIntoAnEditFieldSelectsItsTextSoTypingReplacesIt) {
    platform::TForm form;
    platform::TEdit first(form);
    platform::TEdit second(form);
    first.SetBounds(10, 10, 100, 20);
    second.SetBounds(10, 40, 100, 20);
    form.Show();
    HWND one = first.Impl().Window();
    HWND two = second.Impl().Window();
    const struct {
        const char* what;
        bool backwards;
    } cases[] = {{"Tab around", false}, {"Shift+Tab around", true}};
    for (const auto& walk : cases) {
        SCOPED_TRACE(walk.what);
        first.SetText("");
        first.SetFocus();
        PostChars(one, "Alpha");
        HoldKey(VK_SHIFT, walk.backwards);
        PostKey(one, VK_TAB);
        ASSERT_TRUE(second.Focused());
        PostKey(two, VK_TAB);
        HoldKey(VK_SHIFT, false);
        ASSERT_TRUE(first.Focused());
        PostChars(one, "1");
        EXPECT_EQ(first.Text(), "1");
    }
    form.Hide();
    Pump();
}

} // namespace
