// Focus and activation: a window shown from hidden starts at its first control.
#include "Win32TestSupport.h"
#include "platform/BitBtn.h"
#include "platform/Edit.h"
#include "platform/Form.h"

#include "FormImpl.h"

#include <gtest/gtest.h>

using namespace testing_win32;
using platform::TForm;

namespace {

HWND WindowOf(const TForm& form) {
    return form.Impl().Window();
}

TEST(Activation, AWindowShownFromHiddenHasTheFocusOnItsFirstControl) {
    TForm form;
    platform::TEdit first(form);
    platform::TEdit second(form);
    platform::TBitBtn ok(form);
    first.SetBounds(10, 10, 100, 25);
    second.SetBounds(10, 40, 100, 25);
    ok.SetBounds(10, 80, 97, 33);
    ok.SetKind(platform::TBitBtnKind::OK);
    // The OK button that hid the window had the focus last.
    ok.OnClick = [&form] { form.Hide(); };
    form.Show();
    ok.SetFocus();
    ASSERT_TRUE(ok.Focused());
    PostKey(WindowOf(form), VK_RETURN);
    ASSERT_FALSE(form.Visible());
    form.Show();
    EXPECT_TRUE(first.Focused());
    // Brought to the front while visible: the focus stays where it is.
    second.SetFocus();
    form.Show();
    EXPECT_TRUE(second.Focused());
    form.Hide();
}

} // namespace
