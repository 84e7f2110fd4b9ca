// A window moved to a screen of another density takes the frame the system suggests and sizes
// its controls and their fonts again from the designed values.
#include "Win32TestSupport.h"
#include "platform/Edit.h"
#include "platform/Form.h"
#include "platform/InputQuery.h"
#include "platform/Panel.h"
#include "platform/StaticText.h"

#include "ControlImpl.h"
#include "Win32FormImpl.h"

#include <gtest/gtest.h>

#include <string>

using namespace testing_win32;

namespace {

RECT BoundsInParent(HWND window) {
    RECT bounds;
    GetWindowRect(window, &bounds);
    MapWindowPoints(nullptr, GetParent(window), reinterpret_cast<POINT*>(&bounds), 2);
    return bounds;
}

// The character height of the font the control draws with, as the font object has it.
LONG FontHeight(HWND window) {
    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0)), sizeof font, &font);
    return -font.lfHeight;
}

struct DensityTest : testing::Test {
    platform::TForm form;
    platform::TPanel panel{form};
    platform::TEdit edit{panel}; // on the panel: nested controls follow too
    platform::TStaticText text{form};

    void SetUp() override {
        form.SetClientSize(200, 100);
        platform::TFont font;
        font.Height = 16;
        form.SetFont(font); // the controls take the form's font
        panel.SetBounds(10, 10, 80, 40);
        edit.SetBounds(6, 4, 50, 20);
        text.SetBounds(100, 20, 60, 30);
        form.Show();
    }
    void TearDown() override {
        form.Hide();
        Pump();
    }

    // WM_DPICHANGED as the system sends it: the new density and the frame it suggests, here
    // the frame of the designed client area at that density, a little away from where it is.
    RECT MoveToDensity(int dpi) {
        HWND window = Win32Impl(form).Window();
        RECT suggested{0, 0, MulDiv(200, dpi, 96), MulDiv(100, dpi, 96)};
        AdjustWindowRectEx(&suggested, static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE)), FALSE,
                           0);
        OffsetRect(&suggested, 40 - suggested.left, 30 - suggested.top);
        SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                     reinterpret_cast<LPARAM>(&suggested));
        Pump();
        return suggested;
    }
};

TEST_F(DensityTest, TheWindowTakesTheSuggestedFrameAndItsControlsScaleFromTheirDesign) {
    const struct {
        int dpi;
        RECT panel, edit, text;
        LONG fontHeight;
    } cases[] = {
        {144, {15, 15, 135, 75}, {9, 6, 84, 36}, {150, 30, 240, 75}, 24},
        // Back again: nothing drifts, every size is the designed one at 96 dots per inch.
        {96, {10, 10, 90, 50}, {6, 4, 56, 24}, {100, 20, 160, 50}, 16},
    };
    HWND window = Win32Impl(form).Window();
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.dpi);
        const RECT suggested = MoveToDensity(expected.dpi);
        RECT frame;
        GetWindowRect(window, &frame);
        EXPECT_TRUE(EqualRect(&frame, &suggested));
        RECT client;
        GetClientRect(window, &client);
        EXPECT_EQ(client.right, MulDiv(200, expected.dpi, 96));
        EXPECT_EQ(client.bottom, MulDiv(100, expected.dpi, 96));
        const struct {
            HWND control;
            RECT bounds;
        } controls[] = {{panel.Impl().Window(), expected.panel},
                        {edit.Impl().Window(), expected.edit},
                        {text.Impl().Window(), expected.text}};
        for (const auto& control : controls) {
            const RECT bounds = BoundsInParent(control.control);
            EXPECT_TRUE(EqualRect(&bounds, &control.bounds))
                << bounds.left << "," << bounds.top << "," << bounds.right << "," << bounds.bottom;
            EXPECT_EQ(FontHeight(control.control), expected.fontHeight);
        }
    }
}

// The count dialog moved to a screen of 144 dots per inch: its edit field and buttons take
// their designed sizes there, in the message font of that density, where the system suggests.
TEST(CountDialogDensity, TheDialogIsLaidOutAgainAtTheNewDensity) {
    BoxAnswerer answerer;
    SIZE edit{}, button{};
    LONG fontBefore = 0, fontAfter = 0;
    RECT frame{}, suggested{300, 200, 900, 600};
    answerer.answer = [&](HWND box) {
        HWND field = GetDlgItem(box, 100);
        fontBefore = FontHeight(field);
        SendMessageW(box, WM_DPICHANGED, MAKEWPARAM(144, 144),
                     reinterpret_cast<LPARAM>(&suggested));
        const RECT editBounds = BoundsInParent(field);
        const RECT okBounds = BoundsInParent(GetDlgItem(box, IDOK));
        edit = {editBounds.right - editBounds.left, editBounds.bottom - editBounds.top};
        button = {okBounds.right - okBounds.left, okBounds.bottom - okBounds.top};
        fontAfter = FontHeight(field);
        GetWindowRect(box, &frame);
        PressDialogButton(box, IDCANCEL);
    };
    std::string value = "2";
    EXPECT_FALSE(platform::InputQuery("Отрасли экономики", "Количество отраслей", value));
    // Designed at 96 dots per inch: the field 300 x 23, the buttons 75 x 25.
    EXPECT_EQ(edit.cx, 450);
    EXPECT_EQ(edit.cy, MulDiv(23, 144, 96));
    EXPECT_EQ(button.cx, MulDiv(75, 144, 96));
    EXPECT_EQ(button.cy, MulDiv(25, 144, 96));
    EXPECT_EQ(fontAfter, MulDiv(fontBefore, 144, 96));
    EXPECT_EQ(frame.left, suggested.left);
    EXPECT_EQ(frame.top, suggested.top);
}

} // namespace
