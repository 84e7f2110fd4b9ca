// What only the Win32 layer has, beside the contract every layer keeps (tests/platform): the
// frame's styles and the one taskbar button, the panel's mouse capture, the program minimised
// to its taskbar button, the regional settings' change message, and colours as drawn.
#include "Win32TestSupport.h"
#include "platform/Application.h"
#include "platform/Form.h"
#include "platform/Panel.h"
#include "platform/StaticText.h"

#include "ControlImpl.h"
#include "Win32ApplicationImpl.h"
#include "Win32FormImpl.h"

#include <gtest/gtest.h>

using namespace testing_win32;
using platform::Application;
using platform::TForm;

namespace {

HWND WindowOf(const TForm& form) {
    return Win32Impl(form).Window();
}

HWND WindowOf(const platform::TControl& control) {
    return control.Impl().Window();
}

TEST(Frame, HasASystemMenuAndMinimiseButtonButNoMaximiseAndNoResizing) {
    TForm form;
    const LONG style = GetWindowLongW(WindowOf(form), GWL_STYLE);
    EXPECT_TRUE(style & WS_SYSMENU);
    EXPECT_TRUE(style & WS_MINIMIZEBOX);
    EXPECT_FALSE(style & WS_MAXIMIZEBOX);
    EXPECT_FALSE(style & WS_THICKFRAME);
    // Owned by the application window: the program has one taskbar button, not one per window.
    EXPECT_EQ(GetWindow(WindowOf(form), GW_OWNER), Win32Impl(*Application).Window());
    form.SetBorderStyle(platform::TBorderStyle::None);
    EXPECT_FALSE(GetWindowLongW(WindowOf(form), GWL_STYLE) & WS_CAPTION);
}

// The press takes the mouse, so that a release beside the panel still reaches it (the
// contract's mouse rules), and the release gives it back.
TEST(Panel, HoldsTheMouseFromPressToRelease) {
    TForm form;
    platform::TPanel panel(form);
    panel.SetBounds(10, 10, 100, 40);
    form.Show();
    MouseDown(WindowOf(panel), 5, 5);
    EXPECT_EQ(GetCapture(), WindowOf(panel));
    MouseUp(WindowOf(panel), 500, 5);
    EXPECT_NE(GetCapture(), WindowOf(panel));
    form.Hide();
}

TEST(Minimising, TheMainWindowTakesTheWholeProgramToItsTaskbarButton) {
    // The first window made by the form-creating call is the main window.
    TForm* main = nullptr;
    Application->CreateForm(main);
    ASSERT_EQ(Application->MainForm(), main);
    main->Show();
    SendMessageW(WindowOf(*main), WM_SYSCOMMAND, SC_MINIMIZE, 0);
    HWND program = Win32Impl(*Application).Window();
    // The window manager takes part in both changes, so each is waited for.
    EXPECT_TRUE(PumpUntil([program] { return IsIconic(program) != FALSE; }));
    ShowWindow(program, SW_RESTORE);
    EXPECT_TRUE(PumpUntil(
        [program, main] { return !IsIconic(program) && IsWindowVisible(WindowOf(*main)); }));
    Application->DestroyForms();
    EXPECT_EQ(main, nullptr);
}

TEST(DecimalSeparator, ReadAgainWhenTheRegionalSettingsChange) {
    wchar_t saved[8] = {};
    GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, saved, 8);
    for (const wchar_t* symbol : {L",", L"."}) {
        ASSERT_TRUE(SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, symbol));
        // As the system tells every top-level window.
        SendMessageW(Win32Impl(*Application).Window(), WM_SETTINGCHANGE, 0,
                     reinterpret_cast<LPARAM>(L"intl"));
        EXPECT_EQ(Application->DecimalSeparator(), static_cast<char>(symbol[0]));
    }
    SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, saved);
    SendMessageW(Win32Impl(*Application).Window(), WM_SETTINGCHANGE, 0,
                 reinterpret_cast<LPARAM>(L"intl"));
}

TEST(Colours, ControlsShowTheirOwnColoursAndTheSystemsButtonFace) {
    TForm form;
    form.SetColor(platform::RGBColor(199, 237, 252));
    platform::TPanel panel(form);
    panel.SetBounds(20, 20, 60, 40);
    panel.SetColor(platform::RGBColor(236, 213, 253));
    platform::TStaticText text(form);
    text.SetBounds(100, 20, 60, 40);
    platform::TPanel plain(form);
    plain.SetBounds(20, 80, 60, 40);
    form.Show();
    form.Update();
    EXPECT_EQ(PixelAt(WindowOf(form), 5, 5), RGB(199, 237, 252));
    EXPECT_EQ(PixelAt(WindowOf(panel), 30, 20), RGB(236, 213, 253));
    EXPECT_EQ(PixelAt(WindowOf(plain), 30, 20), GetSysColor(COLOR_BTNFACE));
    // The static text's flat border in the window frame colour.
    EXPECT_EQ(PixelAt(WindowOf(text), 0, 20), GetSysColor(COLOR_WINDOWFRAME));
    form.Hide();
}

} // namespace
