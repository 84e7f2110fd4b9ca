// Focus and activation: a window shown from hidden starts at its first control, and a press on
// a window that a box blocks brings the box to the front.
#include "Win32TestSupport.h"
#include "platform/AboutBox.h"
#include "platform/Application.h"
#include "platform/BitBtn.h"
#include "platform/Edit.h"
#include "platform/Form.h"
#include "platform/InputQuery.h"
#include "platform/MessageBoxes.h"

#include "Win32FormImpl.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace testing_win32;
using platform::TForm;

namespace {

HWND WindowOf(const TForm& form) {
    return Win32Impl(form).Window();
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

// What the system sends a window on a press while the window is disabled.
void PressOnBlocked(HWND window) {
    SendMessageW(window, WM_SETCURSOR, reinterpret_cast<WPARAM>(window),
                 MAKELPARAM(static_cast<WORD>(HTERROR), WM_LBUTTONDOWN));
}

bool Above(HWND upper, HWND lower) {
    for (HWND window = GetWindow(upper, GW_HWNDNEXT); window != nullptr;
         window = GetWindow(window, GW_HWNDNEXT)) {
        if (window == lower) {
            return true;
        }
    }
    return false;
}

// The boxes owned by the application window (error box, error report, count dialog) and the
// one owned by the window it blocks (About box).
TEST(Activation, APressOnAWindowThatABoxBlocksBringsTheBoxToTheFront) {
    TForm form;
    form.SetClientSize(700, 500);
    form.Show();
    const struct {
        const char* box;
        bool ownedByBlocked;
        std::function<void()> open;
    } boxes[] = {
        {"error box", false, [] { platform::ShowErrorBox("Ошибка ввода"); }},
        {"error report", false, [] { platform::Application->ShowException("Failure"); }},
        {"count dialog", false,
         [] {
             std::string value = "5";
             platform::InputQuery("Новая таблица", "Количество отраслей", value);
         }},
        {"About box", true,
         [&form] {
             platform::ShowAboutBox(form, "Layer test", "", platform::Application->Icon());
         }},
    };
    for (const auto& box : boxes) {
        SCOPED_TRACE(box.box);
        bool blockedInFront = false;
        bool boxInFront = false;
        BoxAnswerer answerer;
        answerer.answer = [&](HWND opened) {
            // The blocked window over the box, as after the user moved another window away.
            SetWindowPos(WindowOf(form), HWND_TOP, 0, 0, 0, 0,
                         SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
            blockedInFront = Above(WindowOf(form), opened);
            PressOnBlocked(WindowOf(form));
            boxInFront = PumpUntil(
                [&] { return Above(opened, WindowOf(form)) && GetActiveWindow() == opened; });
        };
        box.open();
        EXPECT_EQ(answerer.boxes.size(), 1u);
        // The system keeps a window's own boxes above it.
        EXPECT_EQ(blockedInFront, !box.ownedByBlocked);
        EXPECT_TRUE(boxInFront);
    }
    form.Hide();
}

} // namespace
