// The controls' rules on every implementation: the panels' mouse rules, the OK button that
// Enter presses, the tab order, what screen readers see, and menu captions as given.
#include "Driver.h"
#include "platform/Application.h"
#include "platform/BitBtn.h"
#include "platform/Edit.h"
#include "platform/Form.h"
#include "platform/Menu.h"
#include "platform/Panel.h"

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

using contract::Button;
using contract::TheDriver;
using platform::Application;
using platform::TForm;

namespace {

// Puts one captioned panel on an active form and logs its three mouse handlers by name, so that a
// test can compare the order of the calls as a list. The panel is declared after the form it is
// built on and is therefore destroyed before it.
struct PanelTest : testing::Test {
    TForm form;
    platform::TPanel panel{form};
    std::vector<std::string> log;

    void SetUp() override {
        Application->SetTitle("Panel test");
        form.SetClientSize(300, 200);
        // The panel leaves free client area around it, which the steps beside the panel need: x =
        // 150 in its own coordinates is past its width of 126 but is 200 on the form, still inside
        // the 300.
        panel.SetBounds(50, 50, 126, 43);
        panel.SetCaption("Расчет");
        panel.OnMouseDown = [this] { Log("down"); };
        panel.OnClick = [this] { Log("click"); };
        panel.OnMouseUp = [this] { Log("up"); };
        form.Show();
        // The window system may activate the form some time after Show. A failure here ends the
        // set-up, and GoogleTest then skips the test body.
        ASSERT_TRUE(TheDriver().PumpUntil([this] { return TheDriver().IsActive(form); }));
    }
    void TearDown() override { form.Hide(); }

    void Log(const std::string& entry) { log.push_back(entry); }

    // A step is "<action> <button> <where>": press, release, dclick or move, over the panel
    // ("on") or beside it ("off"); or "key <name>"; or "Press", the panel's own entry point.
    void Run(const std::string& step) {
        std::istringstream words(step);
        std::string action;
        std::string buttonName;
        std::string where;
        // Words a step does not have stay empty, so "Press" alone is enough for the entry point;
        // it differs from the mouse step "press" only by its capital.
        words >> action >> buttonName >> where;
        if (action == "Press") {
            panel.Press();
            return;
        }
        if (action == "key") {
            // Any name other than "space" types Enter, which is how "key return" works.
            TheDriver().Type(buttonName == "space" ? contract::Key::Space : contract::Key::Enter);
            return;
        }
        // Letters other than R and M mean the left button.
        const Button button = buttonName == "R"   ? Button::Right
                              : buttonName == "M" ? Button::Middle
                                                  : Button::Left;
        const int x = where == "off" ? 150 : 20;
        if (action == "press") {
            TheDriver().Press(panel, x, 20, button);
        } else if (action == "release") {
            TheDriver().Release(panel, x, 20, button);
        } else if (action == "move") {
            TheDriver().Drag(panel, x, 20);
        } else if (action == "dclick") {
            TheDriver().DoubleClick(panel, x, 20, button);
        } else {
            // FAIL returns from Run alone, so the caller still goes through the remaining steps of
            // its case.
            FAIL() << "unknown step " << step;
        }
    }
};

TEST_F(PanelTest, ALeftClickActsBeforeTheMouseUpAndNothingElseActs) {
    struct Case {
        const char* name;
        std::vector<std::string> steps;
        std::vector<std::string> expected;
    };
    // The click belongs to a left press and release over the panel. The second press of a double
    // click gives down and up without another click. A right button pressed and released meanwhile
    // adds its own down and up but does not cancel the left press, whose release still clicks.
    const Case cases[] = {
        {"left click: the action before the mouse-up",
         {"press L on", "release L on"},
         {"down", "click", "up"}},
        {"right click: looks only", {"press R on", "release R on"}, {"down", "up"}},
        {"middle click: looks only", {"press M on", "release M on"}, {"down", "up"}},
        // The panel keeps the mouse, so the release beside it still reaches it.
        {"left released beside the panel",
         {"press L on", "move L off", "release L off"},
         {"down", "up"}},
        {"left dragged off and back, released over it",
         {"press L on", "move L off", "move L on", "release L on"},
         {"down", "click", "up"}},
        {"double click: one action", {"dclick L on"}, {"down", "click", "up", "down", "up"}},
        {"right double click: no action", {"dclick R on"}, {"down", "up", "down", "up"}},
        {"right pressed and released while the left is held",
         {"press L on", "press R on", "release R on", "release L on"},
         {"down", "down", "up", "click", "up"}},
        {"keys do nothing", {"key space", "key return"}, {}},
        {"Press does what a left click does", {"Press"}, {"down", "click", "up"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one panel and one log, so the entries of the previous case must go
        // first.
        log.clear();
        for (const std::string& step : c.steps) {
            Run(step);
        }
        // Events still waiting are handled before the comparison, so that a late extra call would
        // show up in the log.
        TheDriver().Pump();
        EXPECT_EQ(log, c.expected);
        // Neither the mouse nor Press may move the keyboard focus to the panel.
        EXPECT_FALSE(panel.Focused());
    }
}

TEST_F(PanelTest, AFailingHandlerIsReportedAndTheMouseUpStillRuns) {
    struct Case {
        const char* name;
        std::string failing;
        bool standardException;
        bool byMouse; // or by Press
        std::vector<std::string> expected;
    };
    // The box shows the exception's text with a full stop added, so the expected entry ends in one
    // although the thrown text does not.
    const std::vector<std::string> clickFails{"down", "click",
                                              "report Floating point division by zero.", "up"};
    // The report's box takes the mouse: the press ends there.
    const std::vector<std::string> downFails{"down", "report Floating point division by zero.",
                                             "up"};
    const Case cases[] = {
        {"click fails", "click", true, true, clickFails},
        {"click fails with no standard exception",
         "click",
         false,
         true,
         {"down", "click", "report Unknown exception.", "up"}},
        {"click fails on Press", "click", true, false, clickFails},
        {"mouse-down fails: no click, one mouse-up", "down", true, true, downFails},
        {"mouse-down fails on Press", "down", true, false, downFails},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        // A copy for the lambda to capture by value: the failing handler stays on the panel after
        // this pass of the loop, when a reference to a local would no longer be valid.
        const bool standard = c.standardException;
        const auto fail = [standard] {
            if (standard) {
                throw std::runtime_error("Floating point division by zero");
            }
            // An int does not derive from std::exception, so it carries no message and the report
            // falls back to "Unknown exception."
            throw 42;
        };
        // Both handlers are set afresh because the previous case has replaced one of them with a
        // failing version.
        panel.OnClick = [this] { Log("click"); };
        panel.OnMouseDown = [this] { Log("down"); };
        if (c.failing == "click") {
            panel.OnClick = [this, fail] {
                Log("click");
                fail();
            };
        } else {
            panel.OnMouseDown = [this, fail] {
                Log("down");
                fail();
            };
        }
        panel.OnMouseUp = [this] { Log("up"); };
        // With no answers given, each box is left by OK. The last argument runs while the box is
        // still open, so its entry falls between the failing handler and the "up", which proves
        // that the report comes before the mouse-up.
        const auto reports = TheDriver().Answering(
            [&] {
                if (c.byMouse) {
                    TheDriver().Press(panel, 20, 20, Button::Left);
                    // When the mouse-down has failed, the box has already ended the press, so this
                    // release must not add a second "up" to the log.
                    TheDriver().Release(panel, 20, 20, Button::Left);
                } else {
                    panel.Press();
                }
            },
            {}, [this](const contract::SeenBox& box) { Log("report " + box.text); });
        EXPECT_EQ(log, c.expected);
        // A failure is reported once, whichever way the panel was pressed.
        EXPECT_EQ(reports.size(), 1u);
    }
}

TEST_F(PanelTest, ScreenReadersSeeACaptionedPanelAsAPushButtonThatPresses) {
    const contract::Accessible seen = TheDriver().AccessibleOf(panel);
    EXPECT_EQ(seen.role, contract::Role::PushButton);
    EXPECT_EQ(seen.name, "Расчет");
    log.clear();
    TheDriver().DoDefaultAction(panel);
    // The action may reach the panel only after the call has returned, so the test waits for the
    // three entries before it compares their order.
    EXPECT_TRUE(TheDriver().PumpUntil([this] { return log.size() == 3; }));
    EXPECT_EQ(log, (std::vector<std::string>{"down", "click", "up"}));
}

// In its window on the screen, where a screen reader reads it (a browser leaves a hidden page
// element out of what it tells).
TEST(Accessibility, ANameFieldIsAnEditableTextWithItsNameAndValue) {
    TForm form;
    platform::TEdit field(form);
    field.SetBounds(10, 10, 100, 25);
    // The name and the text are set apart and must come back apart, the one as the accessible name
    // and the other as the value.
    field.SetAccessibleName("Отрасль 1");
    field.SetText("Сельское хозяйство");
    form.Show();
    const contract::Accessible seen = TheDriver().AccessibleOf(field);
    EXPECT_EQ(seen.role, contract::Role::EditableText);
    EXPECT_EQ(seen.name, "Отрасль 1");
    EXPECT_EQ(seen.value, "Сельское хозяйство");
    form.Hide();
}

// The form and its controls serve all the cases, so each pass resets the count and sets the focus
// again before typing its key.
TEST(DefaultButton, EnterAloneClicksTheOkButtonWhereverTheFocusIsAndEscapeNever) {
    using contract::Held;
    using contract::Key;
    struct Case {
        const char* name;
        bool focusOnButton;
        Key key;
        Held held;
        int clicks;
    };
    const Case cases[] = {
        {"Enter in the edit field", false, Key::Enter, Held::None, 1},
        {"Enter on the button", true, Key::Enter, Held::None, 1},
        {"Space on the button", true, Key::Space, Held::None, 1},
        {"Shift+Enter", false, Key::Enter, Held::Shift, 0},
        {"Ctrl+Enter", false, Key::Enter, Held::Control, 0},
        {"Alt+Enter", false, Key::Enter, Held::Alt, 0},
        {"Escape: no cancel role", false, Key::Escape, Held::None, 0},
        {"Escape on the button", true, Key::Escape, Held::None, 0},
    };
    TForm form;
    platform::TEdit edit(form);
    platform::TBitBtn ok(form);
    edit.SetBounds(10, 10, 100, 25);
    ok.SetBounds(10, 50, 97, 33);
    ok.SetKind(platform::TBitBtnKind::OK);
    int clicks = 0;
    ok.OnClick = [&clicks] { ++clicks; };
    form.Show();
    ASSERT_TRUE(TheDriver().PumpUntil([&form] { return TheDriver().IsActive(form); }));
    EXPECT_TRUE(ok.Default());
    EXPECT_EQ(ok.Caption(), "OK");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clicks = 0;
        // The two controls have different types, and the conditional operator finds no common one
        // by itself; casting one to the base class lets the other convert to it.
        platform::TControl& target = c.focusOnButton ? static_cast<platform::TControl&>(ok) : edit;
        target.SetFocus();
        // Type sends the key to whichever control has the focus, so typing before the focus has
        // arrived would test the wrong control.
        ASSERT_TRUE(TheDriver().PumpUntil([&target] { return target.Focused(); }));
        TheDriver().Type(c.key, c.held);
        TheDriver().Pump();
        EXPECT_EQ(clicks, c.clicks);
        // None of the keys may hide the form, not even Escape or the Enter that clicks OK.
        EXPECT_TRUE(form.Visible());
    }
    form.Hide();
}

// The default button answers to Enter only within its own form. Both forms are shown here and the
// focus is in the second, so the key must not reach the first one's button.
TEST(DefaultButton, EnterInAnotherWindowLeavesTheButtonAlone) {
    TForm form;
    platform::TBitBtn ok(form);
    ok.SetKind(platform::TBitBtnKind::OK);
    int clicks = 0;
    ok.OnClick = [&clicks] { ++clicks; };
    TForm other;
    platform::TEdit edit(other);
    edit.SetBounds(10, 10, 100, 25);
    form.Show();
    other.Show();
    edit.SetFocus();
    ASSERT_TRUE(TheDriver().PumpUntil([&edit] { return edit.Focused(); }));
    TheDriver().Type(contract::Key::Enter);
    TheDriver().Pump();
    EXPECT_EQ(clicks, 0);
    other.Hide();
    form.Hide();
}

TEST(TabOrder, TabVisitsTheGivenOrderAndSkipsHiddenControls) {
    TForm form;
    platform::TEdit first(form);
    platform::TEdit second(form);
    platform::TEdit third(form);
    platform::TEdit hidden(form);
    int top = 10;
    for (platform::TEdit* edit : {&first, &second, &third, &hidden}) {
        edit->SetBounds(10, top, 50, 20);
        top += 30;
    }
    hidden.SetVisible(false);
    // The order given differs from the order of creation and of position, so following either of
    // those would fail. The hidden field stands between third and second, where Tab has to step
    // over it.
    platform::SetTabOrder({&first, &third, &hidden, &second});
    form.Show();
    ASSERT_TRUE(TheDriver().PumpUntil([&form] { return TheDriver().IsActive(form); }));
    first.SetFocus();
    ASSERT_TRUE(TheDriver().PumpUntil([&first] { return first.Focused(); }));
    // The checks follow each key without a wait, so the focus must have moved by the time Type
    // returns. The path is first, third, second, then round to first again, and Shift+Tab goes
    // back round the same end to second.
    TheDriver().Type(contract::Key::Tab);
    EXPECT_TRUE(third.Focused());
    TheDriver().Type(contract::Key::Tab);
    EXPECT_TRUE(second.Focused());
    TheDriver().Type(contract::Key::Tab);
    EXPECT_TRUE(first.Focused());
    TheDriver().Type(contract::Key::Tab, contract::Held::Shift);
    EXPECT_TRUE(second.Focused());
    form.Hide();
}

// No caption marks a mnemonic: an ampersand is shown as it stands, and choosing the item
// still runs its handler.
TEST(Menu, ACaptionWithAnAmpersandIsShownAsGiven) {
    // The form is never shown in this test; the captions are read and the item is clicked all the
    // same.
    TForm form;
    platform::TMainMenu menu(form);
    platform::TMenuItem file(menu, "&Файл");
    platform::TMenuItem save(file, "Сохранить && выйти");
    platform::TMenuItem rates(file, "Цены & тарифы");
    int clicks = 0;
    rates.OnClick = [&clicks] { ++clicks; };
    // The list has the menu bar's item first and then its sub-items in the order they were
    // created. A doubled ampersand must stay doubled and not shrink to one.
    EXPECT_EQ(TheDriver().MenuTexts(form),
              (std::vector<std::string>{"&Файл", "Сохранить && выйти", "Цены & тарифы"}));
    EXPECT_EQ(rates.Caption(), "Цены & тарифы");
    rates.Click();
    EXPECT_EQ(clicks, 1);
}

} // namespace
