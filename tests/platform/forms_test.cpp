// The forms' rules on every implementation: which handler runs on which transition, closing
// and the end of the run, the first showing's place, failing handlers and the error report.
#include "Driver.h"
#include "TextRuleCases.h"
#include "platform/Application.h"
#include "platform/BitBtn.h"
#include "platform/DecimalSeparator.h"
#include "platform/Edit.h"
#include "platform/Form.h"
#include "platform/Guard.h"
#include "platform/Panel.h"
#include "platform/Timer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

using contract::TheDriver;
using platform::Application;
using platform::TForm;

namespace {

// Checks when forms' handlers run, what closing, minimising and hiding do to the windows and the
// run, and how a failing handler is reported. These two pointers are shared by the tests:
// CreateForm fills them in and DestroyForms sets them back to null. The fixture makes both forms
// before each of its tests, the main one first, and destroys them afterwards, so a test that
// destroys them itself makes them again. The Creation tests go without the fixture, since they
// look at an application that has no main window yet.
TForm* mainForm = nullptr;
TForm* otherForm = nullptr;

// Runs its creation hook from its creation handler, as a window's FormCreate would.
struct ProbeForm : TForm {
    // The handler is set in the constructor, so it is in place by the time CreateForm runs it. It
    // looks the hook up when it runs, so an empty hook makes creation do nothing.
    ProbeForm() {
        OnCreate = [] {
            if (onCreate) {
                onCreate();
            }
        };
    }
    // Static because CreateForm constructs the form itself: a test has no object to set a hook on
    // beforehand. It therefore stays set for later forms until a test clears it.
    static std::function<void()> onCreate;
};
std::function<void()> ProbeForm::onCreate;
// As a program-wide reference is: it outlives every form made into it.
ProbeForm* probeForm = nullptr;

struct FormsTest : testing::Test {
    std::vector<std::string> log;

    void SetUp() override {
        // The error report uses this title as its box's caption, which a test below compares.
        Application->SetTitle("Layer test");
        // The order matters: the first form made this way becomes the main window, whose close
        // ends the run, while a close of the other only hides it.
        Application->CreateForm(mainForm);
        Application->CreateForm(otherForm);
    }
    void TearDown() override {
        Application->DestroyForms();
        EXPECT_EQ(mainForm, nullptr);
        EXPECT_EQ(otherForm, nullptr);
        // Lets messages still pending after the destruction be handled here and not in the middle
        // of the next test.
        TheDriver().Pump();
    }
};

TEST_F(FormsTest, HandlersRunOnlyOnTheProgramsOwnTransitions) {
    struct Case {
        const char* name;
        std::vector<std::string> steps;
        int shows;
        int hides;
        bool visible;
    };
    // Only a change of the program's own visible state counts. In "show, minimise, show" the
    // window stays visible to the program throughout, so the second show restores it and the count
    // stays at 1; "show, hide, show" changes the state three times and gives 2 shows and 1 hide.
    const Case cases[] = {
        {"show", {"show"}, 1, 0, true},
        {"show a visible window: to the front only", {"show", "show"}, 1, 0, true},
        {"hide a hidden window", {"hide"}, 0, 0, false},
        {"hide twice", {"show", "hide", "hide"}, 1, 1, false},
        {"shown again after hiding", {"show", "hide", "show"}, 2, 1, true},
        {"minimise and restore are no transitions", {"show", "minimise", "restore"}, 1, 0, true},
        {"show while minimised restores it, no handler", {"show", "minimise", "show"}, 1, 0, true},
        {"hide while minimised", {"show", "minimise", "hide"}, 1, 1, false},
        {"close of a window that is not the main one hides it", {"show", "close"}, 1, 1, false},
        {"close of a hidden window runs no hide handler", {"close"}, 0, 0, false},
        {"close from the title bar", {"show", "title bar"}, 1, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int shows = 0;
        int hides = 0;
        otherForm->OnShow = [&shows] { ++shows; };
        otherForm->OnHide = [&hides] { ++hides; };
        for (const std::string& step : c.steps) {
            if (step == "show") {
                otherForm->Show();
            } else if (step == "hide") {
                otherForm->Hide();
            } else if (step == "close") {
                otherForm->Close();
            } else if (step == "title bar") {
                TheDriver().CloseFromTitleBar(*otherForm);
            } else {
                // Both remaining steps end up here: "minimise" passes true and anything else
                // false. A new step name needs its own branch above, or it would act as a restore.
                TheDriver().SetMinimised(*otherForm, step == "minimise");
            }
        }
        EXPECT_EQ(shows, c.shows);
        EXPECT_EQ(hides, c.hides);
        EXPECT_EQ(otherForm->Visible(), c.visible);
        // Visible is the program's view and OnScreen the window system's; the two must agree at
        // the end of each case.
        EXPECT_EQ(TheDriver().OnScreen(*otherForm), c.visible);
        if (c.visible) {
            EXPECT_FALSE(TheDriver().IsMinimised(*otherForm));
        }
        EXPECT_FALSE(Application->Terminated());
        // The counts are already checked, so the handler is dropped before this clean-up. The
        // window must end hidden: left shown, the next case's first "show" would only raise it and
        // count 0 instead of 1.
        otherForm->OnHide = nullptr;
        otherForm->Hide();
    }
}

TEST_F(FormsTest, EachHandlerRunsInsideItsCallBeforeTheWindowComesOrGoes) {
    std::vector<bool> onScreen;
    mainForm->OnShow = [&onScreen] { onScreen.push_back(TheDriver().OnScreen(*mainForm)); };
    mainForm->OnHide = [&onScreen] { onScreen.push_back(TheDriver().OnScreen(*mainForm)); };
    mainForm->Show();
    mainForm->Hide();
    // The show handler finds the window not yet there and the hide handler finds it still there.
    // Handlers run after the change would give true, then false, and a handler run twice would
    // make the list longer.
    EXPECT_EQ(onScreen, (std::vector<bool>{false, true}));
}

// Inside the run, as the user does it: the other window's close hides it and the run goes
// on; the main window's close ends the run and leaves it shown; nothing is destroyed.
TEST_F(FormsTest, ClosingTheMainWindowEndsTheRunAndClosingAnotherHidesIt) {
    for (const bool fromTitleBar : {false, true}) {
        SCOPED_TRACE(fromTitleBar ? "from the title bar" : "by a handler's call");
        log.clear();
        mainForm->OnClose = [this] { log.push_back("main closes"); };
        otherForm->OnClose = [this] { log.push_back("other closes"); };
        otherForm->OnHide = [this] { log.push_back("other hides"); };
        mainForm->Show();
        otherForm->Show();
        const auto close = [fromTitleBar](TForm& form) {
            if (fromTitleBar) {
                TheDriver().CloseFromTitleBar(form);
            } else {
                form.Close();
            }
        };
        // The closes have to happen inside the run, and Run does not return until it ends, so a
        // timer started beforehand makes them.
        platform::TTimer step(1);
        step.OnTimer = [&] {
            // Stops the timer first, so the closes are made once per run.
            step.SetEnabled(false);
            close(*otherForm);
            log.push_back(Application->Terminated() ? "run ends" : "run goes on");
            close(*mainForm);
        };
        step.SetEnabled(true);
        // Returns because the step closes the main window. Without that close the test would wait
        // here for good.
        Application->Run();

        // The close handler runs before the hide handler of the same window, and "run goes on" is
        // logged between the two closes, so it shows that the first one did not end the run.
        EXPECT_EQ(log, (std::vector<std::string>{"other closes", "other hides", "run goes on",
                                                 "main closes"}));
        EXPECT_TRUE(Application->Terminated());
        EXPECT_FALSE(otherForm->Visible());
        EXPECT_TRUE(mainForm->Visible());
        EXPECT_TRUE(TheDriver().OnScreen(*mainForm));
        // Closing destroyed nothing: the other window comes back as it was.
        otherForm->Show();
        EXPECT_TRUE(TheDriver().OnScreen(*otherForm));
        otherForm->Hide();
        mainForm->Hide();
        // The second round starts from new forms, which carry none of this round's handlers, with
        // the main one again made first.
        Application->DestroyForms();
        Application->CreateForm(mainForm);
        Application->CreateForm(otherForm);
    }
}

TEST_F(FormsTest, TheFirstShowingCentresTheWholeFrameAndLaterOnesKeepTheUsersPlace) {
    mainForm->SetClientSize(400, 300);
    mainForm->Show();
    // On the screen, in its frame, before the user can take it elsewhere.
    ASSERT_TRUE(TheDriver().PumpUntil([] { return TheDriver().IsActive(*mainForm); }));
    // SetClientSize sets the inside of the window, so the 400 by 300 is checked here, while the
    // centring below is checked on the larger frame.
    const contract::Bounds client = TheDriver().ClientArea(*mainForm);
    EXPECT_EQ(client.width, 400);
    EXPECT_EQ(client.height, 300);
    const contract::Bounds area = TheDriver().WorkArea();
    contract::Bounds frame = TheDriver().Frame(*mainForm);
    EXPECT_GT(frame.height, client.height); // the frame counts, title bar included
    // The sum is the left margin minus the right one, so 0 is exact centring. A frame 401 wide in
    // an area 1000 wide cannot reach it: at 299 it gives 598 + 401 - 1000 = -1 and at 300 it gives
    // 1. The allowance of 2 leaves room for such rounding.
    EXPECT_LE(std::abs(2 * (frame.left - area.left) + frame.width - area.width), 2);
    EXPECT_LE(std::abs(2 * (frame.top - area.top) + frame.height - area.height), 2);

    TheDriver().MoveFrameTo(*mainForm, area.left + 17, area.top + 23);
    // The move has to be seen by the window system before the hide, or the place to be kept might
    // still be the centred one.
    ASSERT_TRUE(TheDriver().PumpUntil(
        [] { return TheDriver().Frame(*mainForm).left == TheDriver().WorkArea().left + 17; }));
    mainForm->Hide();
    mainForm->Show();
    // A window manager frames the window again when it maps it, a moment after the showing.
    TheDriver().PumpUntil([&area] {
        const contract::Bounds shown = TheDriver().Frame(*mainForm);
        return shown.left == area.left + 17 && shown.top == area.top + 23;
    });
    // The wait above may have run out without success. Reading the frame again makes the checks
    // fail with the place the window really has.
    frame = TheDriver().Frame(*mainForm);
    EXPECT_EQ(frame.left, area.left + 17);
    EXPECT_EQ(frame.top, area.top + 23);
    mainForm->Hide();
}

// A failure stops its handler where it happened; what it did stays done, the report comes,
// and the operation and the run go on.
TEST_F(FormsTest, AFailedHandlerKeepsItsDoneStepsAndIsReported) {
    struct Case {
        const char* handler;
        bool visibleAfter;
    };
    // The operation finishes in spite of its handler: a failed show handler still leaves the
    // window shown, and failed hide and close handlers still leave it hidden. A form whose
    // creation handler failed exists but was never shown.
    for (const Case& c : {Case{"create", false}, Case{"show", true}, Case{"hide", false},
                          Case{"close", false}, Case{"click", true}, Case{"timer", true}}) {
        SCOPED_TRACE(c.handler);
        std::vector<std::string> steps;
        // The step recorded before the throw must still be there afterwards, and exactly once,
        // which shows that the handler was neither undone nor run again.
        const auto failing = [&steps] {
            steps.push_back("done before");
            throw std::runtime_error("Failure in the middle");
        };
        // Made a std::string so that the comparisons below compare the text and not pointers.
        const std::string handler = c.handler;
        TForm* third = nullptr;
        platform::TPanel panel(*otherForm);
        panel.SetBounds(0, 0, 50, 20);
        platform::TTimer timer(1);
        timer.SetEnabled(false);
        const auto boxes = TheDriver().Answering([&] {
            if (handler == "create") {
                // The hook refers to this round's steps, so it is set just for this one creation
                // and emptied right after it.
                ProbeForm::onCreate = failing;
                Application->CreateForm(probeForm);
                // CreateForm returns normally and the form stays alive although its handler threw.
                EXPECT_NE(probeForm, nullptr);
                third = probeForm;
                ProbeForm::onCreate = nullptr;
                return;
            }
            if (handler == "show") {
                // Set before the showing, as it is the show handler that must fail. The cases
                // after this one need a window that is already shown, so they share the Show
                // below.
                otherForm->OnShow = failing;
                otherForm->Show();
                return;
            }
            otherForm->Show();
            if (handler == "hide") {
                otherForm->OnHide = failing;
                otherForm->Hide();
            } else if (handler == "close") {
                otherForm->OnClose = failing;
                otherForm->Close();
            } else if (handler == "click") {
                panel.OnClick = failing;
                TheDriver().Press(panel, 5, 5, contract::Button::Left);
                TheDriver().Release(panel, 5, 5, contract::Button::Left);
            } else {
                timer.OnTimer = [&] {
                    // Stopped before the failure, or each further tick would open another report.
                    // It is also the sign the wait below looks for.
                    timer.SetEnabled(false);
                    failing();
                };
                timer.SetEnabled(true);
                EXPECT_TRUE(TheDriver().PumpUntil([&timer] { return !timer.Enabled(); }));
            }
        });
        TForm& checked = handler == "create" ? *third : *otherForm;
        EXPECT_EQ(checked.Visible(), c.visibleAfter);
        EXPECT_EQ(TheDriver().OnScreen(checked), c.visibleAfter);
        // The form made in the "create" case is a third one and must not take the main window's
        // place.
        EXPECT_EQ(Application->MainForm(), mainForm);
        EXPECT_EQ(steps, std::vector<std::string>{"done before"});
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, "Failure in the middle.");
        EXPECT_FALSE(Application->Terminated());
        // The handlers go before the clean-up hide: a hide handler still set would throw again,
        // outside Answering, and open a report that nothing answers. They also refer to steps,
        // which ends with this round.
        otherForm->OnShow = otherForm->OnHide = otherForm->OnClose = nullptr;
        otherForm->Hide();
    }
}

// The whole path: a handler's failure, the guard, the report's box.
TEST_F(FormsTest, TheErrorReportShowsTheMessageWithItsFullStopInABoxOverEveryWindow) {
    // Copied into a vector because the shared table is constant and one more case is added here.
    std::vector<text_rule_cases::ReportCase> cases(std::begin(text_rule_cases::kReports),
                                                   std::end(text_rule_cases::kReports));
    std::string longText;
    // Each of these letters takes two bytes in UTF-8, so the message is 50 characters but 100
    // bytes long.
    for (int letter = 0; letter < 50; ++letter) {
        longText += "Ж";
    }
    cases.push_back({"long, so the box widens as it comes up", longText, longText + "."});
    mainForm->Show();
    for (const auto& report : cases) {
        SCOPED_TRACE(report.name);
        const auto boxes = TheDriver().Answering([&report] {
            // The guard catches the exception and shows the report itself, so nothing is thrown
            // out of the action and the box is left before RunGuarded returns.
            platform::RunGuarded([&report] { throw std::runtime_error(report.message); });
        });
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].caption, "Layer test");
        EXPECT_EQ(boxes[0].text, report.shown);
        EXPECT_EQ(boxes[0].buttons, std::vector<std::string>{"OK"});
        EXPECT_TRUE(boxes[0].othersBlocked);
    }
    mainForm->Hide();
}

TEST_F(FormsTest, HidingPassesTheActivationToTheTopmostOtherWindow) {
    TForm* third = nullptr;
    Application->CreateForm(third);
    // The order of the showings sets the stacking: from the top, the third, the main and the other
    // window. Hiding the third must therefore activate the main one, not the one shown first.
    otherForm->Show();
    mainForm->Show(); // the main window is not the topmost but for the third
    third->Show();
    ASSERT_TRUE(TheDriver().PumpUntil([&third] { return TheDriver().IsActive(*third); }));
    third->Hide();
    EXPECT_TRUE(TheDriver().PumpUntil([] { return TheDriver().IsActive(*mainForm); }));
    mainForm->Hide();
    otherForm->Hide();
    // DestroyForms also sets third to null, and third is a local variable. The forms must be
    // destroyed while it still exists; leaving that to TearDown would write to a variable that is
    // gone.
    Application->DestroyForms();
    EXPECT_EQ(third, nullptr);
    Application->CreateForm(mainForm);
    Application->CreateForm(otherForm);
}

// The main window stands for the program: minimising it takes the other shown windows along,
// and its restore brings them back, the window that was active taking the activation back.
TEST_F(FormsTest, MinimisingTheMainWindowTakesTheOthersAlongAndItsRestoreGivesTheActivationBack) {
    // A window taken along may be minimised itself or simply be off the screen; either counts as
    // away, as the window system decides which it is.
    const auto away = [](const TForm& form) {
        return TheDriver().IsMinimised(form) || !TheDriver().OnScreen(form);
    };
    mainForm->Show();
    otherForm->Show();
    ASSERT_TRUE(TheDriver().PumpUntil([] { return TheDriver().IsActive(*otherForm); }));
    TheDriver().SetMinimised(*mainForm, true);
    EXPECT_TRUE(TheDriver().PumpUntil([&away] { return away(*mainForm) && away(*otherForm); }));
    TheDriver().SetMinimised(*mainForm, false);
    EXPECT_TRUE(TheDriver().PumpUntil([&away] { return !away(*mainForm) && !away(*otherForm); }));
    // The other window was active when the main one was minimised, so it must be active again,
    // although the main window is the one that was restored.
    EXPECT_TRUE(TheDriver().PumpUntil([] { return TheDriver().IsActive(*otherForm); }));
    // Neither went nor came as far as the program's handlers are concerned.
    EXPECT_TRUE(mainForm->Visible());
    EXPECT_TRUE(otherForm->Visible());
    otherForm->Hide();
    mainForm->Hide();
}

// The control that had the focus when the window went may be hidden since, or stand for an
// action already done (the button that closed it): every showing starts at the first control.
TEST_F(FormsTest, AWindowShownFromHiddenIsActiveWithTheFocusOnItsFirstControl) {
    // These controls are local, so they are destroyed at the end of the test, before TearDown
    // destroys the form they belong to.
    platform::TEdit first(*otherForm);
    platform::TEdit second(*otherForm);
    platform::TBitBtn ok(*otherForm);
    first.SetBounds(10, 10, 100, 25);
    second.SetBounds(10, 40, 100, 25);
    ok.SetBounds(10, 80, 97, 33);
    ok.SetKind(platform::TBitBtnKind::OK);
    // The button hides its own window from inside its click, so the focus is on the button at the
    // moment the window goes.
    ok.OnClick = [] { otherForm->Hide(); };
    otherForm->Show();
    ASSERT_TRUE(TheDriver().PumpUntil([] { return TheDriver().IsActive(*otherForm); }));
    ok.SetFocus();
    ASSERT_TRUE(TheDriver().PumpUntil([&ok] { return ok.Focused(); }));
    TheDriver().Type(contract::Key::Enter);
    // Enter on the focused button clicks it. If the window were still visible, the next Show would
    // only raise it and the rule for a window shown from hidden would go untested.
    ASSERT_FALSE(otherForm->Visible());
    otherForm->Show();
    EXPECT_TRUE(TheDriver().PumpUntil([] { return TheDriver().IsActive(*otherForm); }));
    EXPECT_TRUE(TheDriver().PumpUntil([&first] { return first.Focused(); }));
    // Brought to the front while visible: the focus stays where it is.
    second.SetFocus();
    ASSERT_TRUE(TheDriver().PumpUntil([&second] { return second.Focused(); }));
    otherForm->Show();
    // Waiting for the focus would prove nothing, as the condition already holds. Handling the
    // pending messages first gives a wrong focus change the time to show itself.
    TheDriver().Pump();
    EXPECT_TRUE(second.Focused());
    otherForm->Hide();
}

TEST(Creation, TheReferenceIsSetBeforeTheCreationHandlerAndTheFirstFormIsTheMainWindow) {
    ProbeForm*& probe = probeForm;
    std::vector<std::string> seen;
    // The hook runs inside CreateForm, so it records the state at that very moment: the reference
    // already set, the window not shown and no main window named yet. The form becomes the main
    // window only after its handler has returned.
    ProbeForm::onCreate = [&] {
        seen.push_back(std::string("reference set: ") + (probe != nullptr ? "yes" : "no") +
                       ", on screen: " + (TheDriver().OnScreen(*probe) ? "yes" : "no") +
                       ", main yet: " + (Application->MainForm() != nullptr ? "yes" : "no"));
    };
    Application->CreateForm(probe);
    ProbeForm::onCreate = nullptr;
    Application->CreateForm(otherForm);
    EXPECT_EQ(seen, std::vector<std::string>{"reference set: yes, on screen: no, main yet: no"});
    EXPECT_EQ(Application->MainForm(), probe);
    EXPECT_FALSE(otherForm->Visible());
    Application->DestroyForms();
    EXPECT_EQ(probe, nullptr);
    EXPECT_EQ(otherForm, nullptr);
}

TEST(Creation, AFormTheCallerOwnsNeverBecomesTheMainWindow) {
    // Made while there is no main window at all, when a form from CreateForm would have become
    // one.
    std::unique_ptr<TForm> owned = Application->CreateOwnedForm<TForm>();
    EXPECT_EQ(Application->MainForm(), nullptr);
    Application->CreateForm(mainForm);
    EXPECT_EQ(Application->MainForm(), mainForm);
    owned.reset(); // the application lets go of a form destroyed early
    EXPECT_EQ(Application->MainForm(), mainForm);
    Application->DestroyForms();
}

TEST_F(FormsTest, TheDecimalSeparatorIsTheRegionalSettingsOne) {
    // Compared with a fresh reading of the setting and not with a fixed character, so the test
    // holds under a regional setting with a comma as well as one with a full stop.
    EXPECT_EQ(Application->DecimalSeparator(), platform::ReadDecimalSeparator());
}

} // namespace
