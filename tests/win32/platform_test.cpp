// The rules of the Win32 layer: form transitions and centring, the panels' mouse rules, the
// default button, the count dialog and the message boxes, the error report, colours as drawn,
// the decimal separator and what screen readers see.
#include "Win32TestSupport.h"
#include "platform/Application.h"
#include "platform/BitBtn.h"
#include "platform/DecimalSeparator.h"
#include "platform/Edit.h"
#include "platform/ErrorReport.h"
#include "platform/Form.h"
#include "platform/InputQuery.h"
#include "platform/MessageBoxes.h"
#include "platform/Panel.h"
#include "platform/StaticText.h"

#include "ControlImpl.h"
#include "Win32ApplicationImpl.h"
#include "Win32FormImpl.h"

#include <gtest/gtest.h>
#include <oleacc.h>

#include <stdexcept>
#include <string>
#include <vector>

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

// A form of its own for each test, destroyed with it; never the main window.
struct FormTest : testing::Test {
    TForm form;
    std::vector<std::string> log;

    void TearDown() override {
        form.Hide();
        Pump();
    }
};

TEST_F(FormTest, ShowRunsTheShowHandlerOnlyWhenTheWindowWasHidden) {
    form.OnShow = [this] { log.push_back(IsWindowVisible(WindowOf(form)) ? "shown" : "hidden"); };
    form.OnHide = [this] { log.push_back(IsWindowVisible(WindowOf(form)) ? "hide:shown" : "?"); };
    form.Show();
    form.Show();
    EXPECT_TRUE(form.Visible());
    EXPECT_TRUE(IsWindowVisible(WindowOf(form)));
    form.Hide();
    form.Hide();
    EXPECT_FALSE(form.Visible());
    EXPECT_FALSE(IsWindowVisible(WindowOf(form)));
    // Each handler runs inside its call, before the window comes or goes.
    EXPECT_EQ(log, (std::vector<std::string>{"hidden", "hide:shown"}));
}

TEST_F(FormTest, ClosingAWindowThatIsNotTheMainWindowHidesItAndKeepsIt) {
    form.OnClose = [this] { log.push_back("close"); };
    form.Show();
    SendMessageW(WindowOf(form), WM_CLOSE, 0, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"close"}));
    EXPECT_FALSE(form.Visible());
    EXPECT_TRUE(IsWindow(WindowOf(form)));
    EXPECT_FALSE(Application->Terminated());
}

TEST_F(FormTest, TheFirstShowingCentresTheWholeFrameAndLaterOnesKeepTheUsersPlace) {
    form.SetClientSize(400, 300);
    form.Show();
    RECT desktop;
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &desktop, 0);
    RECT frame;
    GetWindowRect(WindowOf(form), &frame);
    EXPECT_LE(std::abs((frame.left - desktop.left) - (desktop.right - frame.right)), 1);
    EXPECT_LE(std::abs((frame.top - desktop.top) - (desktop.bottom - frame.bottom)), 1);
    RECT client;
    GetClientRect(WindowOf(form), &client);
    EXPECT_EQ(client.right, platform::Scaled(400));
    EXPECT_EQ(client.bottom, platform::Scaled(300));

    SetWindowPos(WindowOf(form), nullptr, 10, 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    form.Hide();
    form.Show();
    GetWindowRect(WindowOf(form), &frame);
    EXPECT_EQ(frame.left, 10);
    EXPECT_EQ(frame.top, 20);
}

TEST_F(FormTest, TheFrameHasASystemMenuAndMinimiseButtonButNoMaximiseAndNoResizing) {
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

TEST_F(FormTest, AFailingShowHandlerIsReportedAndTheWindowStillComesUp) {
    BoxAnswerer answerer;
    Application->SetTitle("Probe");
    form.OnShow = [] { throw std::runtime_error("Invalid value"); };
    form.Show();
    ASSERT_EQ(answerer.boxes.size(), 1u);
    EXPECT_EQ(answerer.boxes[0].caption, "Probe");
    EXPECT_EQ(answerer.boxes[0].text, "Invalid value.");
    EXPECT_EQ(answerer.boxes[0].buttons, (std::vector<std::string>{"OK"}));
    EXPECT_TRUE(answerer.boxes[0].othersDisabled);
    EXPECT_TRUE(form.Visible());
    EXPECT_TRUE(IsWindowEnabled(WindowOf(form)));
}

// The panels' mouse rules, by the messages the mouse makes.
struct PanelTest : testing::Test {
    TForm form;
    platform::TPanel panel{form};
    std::vector<std::string> log;

    void SetUp() override {
        panel.SetBounds(10, 10, 100, 40);
        panel.SetCaption("Расчет");
        panel.OnMouseDown = [this] { log.push_back("down"); };
        panel.OnClick = [this] { log.push_back("click"); };
        panel.OnMouseUp = [this] { log.push_back("up"); };
        form.Show();
    }
    void TearDown() override { form.Hide(); }
    HWND Window() const { return WindowOf(panel); }
};

TEST_F(PanelTest, ALeftPressAndReleaseOverThePanelClicksBeforeTheRelease) {
    Click(Window(), 5, 5);
    EXPECT_EQ(log, (std::vector<std::string>{"down", "click", "up"}));
}

TEST_F(PanelTest, AReleaseAwayFromThePanelIsNoClick) {
    MouseDown(Window(), 5, 5);
    EXPECT_EQ(GetCapture(), Window());
    MouseUp(Window(), 500, 5);
    EXPECT_EQ(log, (std::vector<std::string>{"down", "up"}));
    EXPECT_NE(GetCapture(), Window());
}

TEST_F(PanelTest, TheOtherButtonsPressAndReleaseButNeverClick) {
    MouseDown(Window(), 5, 5, WM_RBUTTONDOWN);
    MouseUp(Window(), 5, 5, WM_RBUTTONUP);
    MouseDown(Window(), 5, 5, WM_MBUTTONDOWN);
    MouseUp(Window(), 5, 5, WM_MBUTTONUP);
    EXPECT_EQ(log, (std::vector<std::string>{"down", "up", "down", "up"}));
}

TEST_F(PanelTest, TheSecondPressOfADoubleClickIsNoClick) {
    Click(Window(), 5, 5);
    MouseDown(Window(), 5, 5, WM_LBUTTONDBLCLK);
    MouseUp(Window(), 5, 5);
    EXPECT_EQ(log, (std::vector<std::string>{"down", "click", "up", "down", "up"}));
}

TEST_F(PanelTest, AFailingMouseDownIsReportedAndEndsThePressWithoutAClick) {
    BoxAnswerer answerer;
    panel.OnMouseDown = [this] {
        log.push_back("down");
        throw std::runtime_error("Failed");
    };
    MouseDown(Window(), 5, 5);
    MouseUp(Window(), 5, 5);
    EXPECT_EQ(log, (std::vector<std::string>{"down", "up"}));
    ASSERT_EQ(answerer.boxes.size(), 1u);
    EXPECT_EQ(answerer.boxes[0].text, "Failed.");
}

TEST_F(PanelTest, AFailingClickIsReportedAndTheReleaseStillRuns) {
    BoxAnswerer answerer;
    panel.OnClick = [] { throw std::runtime_error("x)"); };
    Click(Window(), 5, 5);
    EXPECT_EQ(log, (std::vector<std::string>{"down", "up"}));
    ASSERT_EQ(answerer.boxes.size(), 1u);
    EXPECT_EQ(answerer.boxes[0].text, "x)");
}

TEST_F(PanelTest, ScreenReadersSeeACaptionedPanelAsAPushButtonThatPresses) {
    IAccessible* accessible = nullptr;
    ASSERT_EQ(AccessibleObjectFromWindow(Window(), static_cast<DWORD>(OBJID_CLIENT),
                                         __uuidof(IAccessible),
                                         reinterpret_cast<void**>(&accessible)),
              S_OK);
    VARIANT self;
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    VARIANT role;
    ASSERT_EQ(accessible->get_accRole(self, &role), S_OK);
    EXPECT_EQ(role.lVal, ROLE_SYSTEM_PUSHBUTTON);
    BSTR name = nullptr;
    ASSERT_EQ(accessible->get_accName(self, &name), S_OK);
    EXPECT_EQ(Utf8(name), "Расчет");
    SysFreeString(name);
    EXPECT_EQ(accessible->accDoDefaultAction(self), S_OK);
    Pump();
    accessible->Release();
    EXPECT_EQ(log, (std::vector<std::string>{"down", "click", "up"}));
}

TEST(Accessibility, ANameFieldIsAnEditableTextWithItsName) {
    TForm form;
    platform::TEdit field(form);
    field.SetBounds(10, 10, 100, 25);
    field.SetAccessibleName("Отрасль 1");
    field.SetText("Сельское хозяйство");
    IAccessible* accessible = nullptr;
    ASSERT_EQ(AccessibleObjectFromWindow(WindowOf(field), static_cast<DWORD>(OBJID_CLIENT),
                                         __uuidof(IAccessible),
                                         reinterpret_cast<void**>(&accessible)),
              S_OK);
    VARIANT self;
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    VARIANT role;
    ASSERT_EQ(accessible->get_accRole(self, &role), S_OK);
    EXPECT_EQ(role.lVal, ROLE_SYSTEM_TEXT);
    BSTR text = nullptr;
    ASSERT_EQ(accessible->get_accName(self, &text), S_OK);
    EXPECT_EQ(Utf8(text), "Отрасль 1");
    SysFreeString(text);
    ASSERT_EQ(accessible->get_accValue(self, &text), S_OK);
    EXPECT_EQ(Utf8(text), "Сельское хозяйство");
    SysFreeString(text);
    accessible->Release();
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

TEST(DefaultButton, EnterWithoutShiftCtrlOrAltClicksTheOkButtonWhereverTheFocusIs) {
    TForm form;
    platform::TEdit edit(form);
    platform::TBitBtn ok(form);
    edit.SetBounds(10, 10, 100, 25);
    ok.SetBounds(10, 50, 97, 33);
    ok.SetKind(platform::TBitBtnKind::OK);
    int clicks = 0;
    ok.OnClick = [&clicks] { ++clicks; };
    form.Show();
    edit.SetFocus();
    EXPECT_TRUE(ok.Default());
    EXPECT_EQ(ok.Caption(), "OK");
    PostKey(WindowOf(edit), VK_RETURN);
    EXPECT_EQ(clicks, 1);
    HoldKey(VK_SHIFT, true);
    PostKey(WindowOf(edit), VK_RETURN);
    HoldKey(VK_SHIFT, false);
    EXPECT_EQ(clicks, 1);
    PostKey(WindowOf(edit), VK_ESCAPE);
    EXPECT_EQ(clicks, 1);
    form.Hide();
}

TEST(TabOrder, TabVisitsTheGivenOrderAndSkipsHiddenControls) {
    TForm form;
    platform::TEdit first(form);
    platform::TEdit second(form);
    platform::TEdit third(form);
    platform::TEdit hidden(form);
    for (platform::TEdit* edit : {&first, &second, &third, &hidden}) {
        edit->SetBounds(10, 10, 50, 20);
    }
    hidden.SetVisible(false);
    platform::SetTabOrder({&first, &third, &hidden, &second});
    form.Show();
    first.SetFocus();
    PostKey(WindowOf(first), VK_TAB);
    EXPECT_TRUE(third.Focused());
    PostKey(WindowOf(third), VK_TAB);
    EXPECT_TRUE(second.Focused());
    form.Hide();
}

TEST(CountDialog, OkTakesTheEditedTextAndCancelOrEscapeLeavesTheValue) {
    struct Case {
        const char* typed;
        int button;
        bool accepted;
        const char* value;
    } cases[] = {{"4", IDOK, true, "4"}, {"4", IDCANCEL, false, "2"}, {"", IDOK, true, ""}};
    for (const Case& c : cases) {
        BoxAnswerer answerer;
        answerer.answer = [&c](HWND dialog) {
            TypeIntoDialog(dialog, c.typed);
            PressDialogButton(dialog, c.button);
        };
        std::string value = "2";
        EXPECT_EQ(platform::InputQuery("Отрасли экономики", "Введите", value), c.accepted);
        EXPECT_EQ(value, c.value);
        ASSERT_EQ(answerer.boxes.size(), 1u);
        EXPECT_EQ(answerer.boxes[0].caption, "Отрасли экономики");
        EXPECT_EQ(answerer.boxes[0].text, "Введите");
        EXPECT_EQ(answerer.boxes[0].buttons, (std::vector<std::string>{"OK", "Cancel"}));
    }
}

TEST(CountDialog, EnterPressesOkAndEscapeCancelsWithTheValueWhollySelected) {
    for (const auto& [key, accepted] : {std::pair{VK_RETURN, true}, {VK_ESCAPE, false}}) {
        BoxAnswerer answerer;
        std::string selected;
        answerer.answer = [&, key = key](HWND dialog) {
            HWND edit = FindWindowExW(dialog, nullptr, L"Edit", nullptr);
            DWORD from = 0;
            DWORD to = 0;
            SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&from),
                         reinterpret_cast<LPARAM>(&to));
            selected = std::to_string(from) + "-" + std::to_string(to);
            // Keys through the dialog's own loop, as typed into the field that has the focus.
            PostMessageW(GetFocus(), WM_KEYDOWN, key, 1);
        };
        std::string value = "2";
        EXPECT_EQ(platform::InputQuery("Отрасли экономики", "Введите", value), accepted);
        EXPECT_EQ(selected, "0-1");
    }
}

TEST(MessageBoxes, TheErrorBoxHasTheCaptionErrorAndOneOkButton) {
    BoxAnswerer answerer;
    platform::ShowErrorBox("Ошибка ввода");
    ASSERT_EQ(answerer.boxes.size(), 1u);
    EXPECT_EQ(answerer.boxes[0].caption, "Error");
    EXPECT_EQ(answerer.boxes[0].text, "Ошибка ввода");
    EXPECT_EQ(answerer.boxes[0].buttons, (std::vector<std::string>{"OK"}));
}

TEST(ErrorReport, AFullStopIsAppendedAfterACharacterAboveIt) {
    const std::pair<const char*, const char*> cases[] = {{"Bad value", "Bad value."},
                                                         {"Why?", "Why?."},
                                                         {"Done.", "Done."},
                                                         {"(x)", "(x)"},
                                                         {"", ""},
                                                         {"end ", "end "},
                                                         {"4:", "4:."},
                                                         {"Ошибка", "Ошибка."}};
    for (const auto& [message, report] : cases) {
        EXPECT_EQ(platform::ErrorReportText(message), report) << message;
    }
}

TEST(ErrorReport, TheActiveWindowAndItsFocusComeBackWhenTheReportCloses) {
    TForm form;
    platform::TEdit first(form);
    platform::TEdit second(form);
    first.SetBounds(10, 10, 50, 20);
    second.SetBounds(10, 40, 50, 20);
    form.Show();
    second.SetFocus();
    BoxAnswerer answerer;
    Application->ShowException("Failure");
    EXPECT_EQ(answerer.boxes.size(), 1u);
    EXPECT_EQ(GetActiveWindow(), WindowOf(form));
    EXPECT_TRUE(second.Focused());
    form.Hide();
}

TEST(DecimalSeparator, TheFirstPrintableAsciiCharacterOfTheRegionalSymbol) {
    const std::pair<std::u16string, char> cases[] = {
        {u",", ','}, {u".", '.'}, {u"", '.'}, {u"\u066B", '.'}, {u" ", '.'}};
    for (const auto& [symbol, separator] : cases) {
        EXPECT_EQ(platform::DecimalSeparatorFrom(symbol), separator);
    }
    EXPECT_EQ(Application->DecimalSeparator(), platform::ReadDecimalSeparator());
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
