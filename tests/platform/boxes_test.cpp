// The count dialog, the error box and every modal box's hand-back of the activation, on every
// implementation.
#include "Driver.h"
#include "platform/AboutBox.h"
#include "platform/Application.h"
#include "platform/Edit.h"
#include "platform/Form.h"
#include "platform/InputQuery.h"
#include "platform/MessageBoxes.h"
#include "platform/Panel.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using contract::Answer;
using contract::TheDriver;

namespace {

// Opens the program's dialogs and boxes through the driver and checks what they show, what they
// return and how they leave the window behind them. Each test passes the opening call to
// Answering, which answers the box while that call is still running, so results are read once it
// has returned. One SeenBox comes back per box, and its fields are read only after the count is
// asserted to be one. The last two tests also show a form, which must be active before a box
// opens.
TEST(CountDialog, OpensWithItsCaptionPromptAndTheValueWhollySelected) {
    std::string value = "2";
    const auto seen = TheDriver().Answering(
        [&value] {
            platform::InputQuery("Отрасли экономики",
                                 "Введите, пожалуйста, количество отраслей (2-5)", value);
        },
        {Answer{Answer::Leave::Cancel, "", true}});
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].caption, "Отрасли экономики");
    EXPECT_EQ(seen[0].text, "Введите, пожалуйста, количество отраслей (2-5)");
    EXPECT_EQ(seen[0].selected, "2");
    EXPECT_EQ(seen[0].buttons, (std::vector<std::string>{"OK", "Cancel"}));
    EXPECT_TRUE(seen[0].othersBlocked);
}

TEST(CountDialog, OkAndEnterTakeTheEditedTextCancelAndEscapeKeepTheValue) {
    using Leave = Answer::Leave;
    struct Case {
        const char* name;
        std::string typed;
        Leave leave;
        bool accepted;
        std::string value;
    };
    // The content of the text is not judged: "abc" and an emptied field both come back accepted.
    // Length is limited, so of 300 sevens typed 255 remain. Cancel, Escape and the title bar
    // return false and drop the typed 5, so the value stays "2".
    const Case cases[] = {
        {"OK", "5", Leave::Ok, true, "5"},
        {"Enter", "abc", Leave::Enter, true, "abc"},
        {"OK on an emptied field", "", Leave::Ok, true, ""},
        {"typing stops at 255", std::string(300, '7'), Leave::Ok, true, std::string(255, '7')},
        {"Cancel keeps the value", "5", Leave::Cancel, false, "2"},
        {"Escape keeps the value", "5", Leave::Escape, false, "2"},
        {"the title bar's close keeps the value", "5", Leave::TitleBar, false, "2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string value = "2";
        // Starts as the opposite of what is expected, so a call that never assigned its result
        // would fail the check below.
        bool accepted = !c.accepted;
        // With keep false the text is typed over the old one even when it is empty, which is how
        // the emptied field comes about.
        const auto seen = TheDriver().Answering(
            [&] { accepted = platform::InputQuery("Caption", "Prompt", value); },
            {Answer{c.leave, c.typed, false}});
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_TRUE(seen[0].leftAsAnswered);
        EXPECT_EQ(accepted, c.accepted);
        EXPECT_EQ(value, c.value);
    }
}

TEST(ErrorBox, TheCaptionErrorOneOkButtonAndEnterOrEscapeClosesIt) {
    for (const auto leave : {Answer::Leave::Enter, Answer::Leave::Escape}) {
        const auto seen = TheDriver().Answering([] { platform::ShowErrorBox("Ошибка ввода"); },
                                                {Answer{leave, "", true}});
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].caption, "Error");
        EXPECT_EQ(seen[0].text, "Ошибка ввода");
        EXPECT_EQ(seen[0].buttons, std::vector<std::string>{"OK"});
        EXPECT_TRUE(seen[0].othersBlocked);
        // False here would mean the key did not close the box and the driver had to end it in some
        // other way.
        EXPECT_TRUE(seen[0].leftAsAnswered);
    }
}

// Whichever box it was and however it was left: the window that was active takes the activation
// back, the focus on the control that had it, and takes input again.
TEST(ModalBoxes, EveryBoxGivesTheActivationAndTheFocusBackWhereTheyWere) {
    platform::TForm form;
    platform::TEdit first(form);
    platform::TEdit second(form);
    form.SetClientSize(200, 100);
    first.SetBounds(10, 10, 100, 20);
    second.SetBounds(10, 40, 100, 20);
    std::string value = "3";
    struct Case {
        const char* name;
        std::function<void()> open;
        Answer answer;
    };
    // The cases hold references to value and form, so both are declared before them. An answer of
    // {} is the default one: OK with the field's text kept, so the accepted dialog hands back the
    // same "3" it was given.
    const Case cases[] = {
        {"the error report", [] { platform::Application->ShowException("Lost"); }, {}},
        {"the error box", [] { platform::ShowErrorBox("Ошибка"); },
         Answer{Answer::Leave::Escape, "", true}},
        {"the count dialog, accepted",
         [&value] { platform::InputQuery("Caption", "Prompt", value); },
         {}},
        {"the count dialog, cancelled",
         [&value] { platform::InputQuery("Caption", "Prompt", value); },
         Answer{Answer::Leave::Escape, "", true}},
        {"the About box, modal to its owner",
         [&form] { platform::ShowAboutBox(form, "Layer test", "", platform::Application->Icon()); },
         {}},
    };
    form.Show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(TheDriver().PumpUntil([&form] { return TheDriver().IsActive(form); }));
        // The second field takes the focus because a fresh showing starts at the first one:
        // finding it focused after the box shows a real return, not a default.
        second.SetFocus();
        ASSERT_TRUE(TheDriver().PumpUntil([&second] { return second.Focused(); }));
        const auto seen = TheDriver().Answering(c.open, {c.answer});
        EXPECT_EQ(seen.size(), 1u);
        EXPECT_TRUE(TheDriver().PumpUntil([&form] { return TheDriver().IsActive(form); }));
        EXPECT_TRUE(TheDriver().PumpUntil([&second] { return second.Focused(); }));
        // The focus alone does not prove that the window takes input again. A real Tab does: from
        // the second and last field it wraps round to the first.
        TheDriver().Type(contract::Key::Tab);
        EXPECT_TRUE(TheDriver().PumpUntil([&first] { return first.Focused(); }));
    }
    form.Hide();
}

// Tested by what a user sees: the click reaches no control of the window, and the box is the
// active window again, ready for Enter.
TEST(ModalBoxes, AClickOnAWindowTheBoxBlocksChangesNothingAndBringsTheBoxForward) {
    platform::TForm form;
    platform::TPanel panel(form);
    form.SetClientSize(300, 200);
    panel.SetBounds(20, 20, 200, 100);
    int clicks = 0;
    panel.OnClick = [&clicks] { ++clicks; };
    form.Show();
    ASSERT_TRUE(TheDriver().PumpUntil([&form] { return TheDriver().IsActive(form); }));
    // Without a box the same click presses the panel.
    TheDriver().ClickOnScreen(panel, 100, 50);
    ASSERT_TRUE(TheDriver().PumpUntil([&clicks] { return clicks == 1; }));
    // The click just counted proved that this point reaches the panel, so a count of 0 after the
    // box can only come from the blocking.
    clicks = 0;
    bool inFront = false;
    const auto seen = TheDriver().Answering(
        [] { platform::ShowErrorBox("Ошибка"); }, {Answer{Answer::Leave::Enter, "", true}},
        [&](const contract::SeenBox&) {
            // Runs while the box is still open. The click goes to the screen point, not straight
            // to the panel, so the window system itself decides who gets it.
            TheDriver().ClickOnScreen(panel, 100, 50);
            inFront = TheDriver().PumpUntil([] { return TheDriver().BoxInFront(); });
        });
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(inFront);
    EXPECT_TRUE(seen[0].leftAsAnswered);
    form.Hide();
}

} // namespace
