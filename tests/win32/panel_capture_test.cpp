// A pressed panel that loses the mouse to another window, or whose mode the system cancels,
// is released where it is: its mouse-up handler runs (the released look) and no click.
#include "Win32TestSupport.h"
#include "platform/Form.h"
#include "platform/Panel.h"

#include "ControlImpl.h"
#include "Win32FormImpl.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace testing_win32;

namespace {

TEST(PanelCapture, APressThatLosesTheMouseEndsReleasedWithoutAClick) {
    platform::TForm form;
    platform::TPanel panel{form};
    platform::TPanel other{form};
    std::vector<std::string> log;
    panel.SetBounds(10, 10, 100, 40);
    other.SetBounds(10, 60, 100, 40);
    panel.OnMouseDown = [&log] { log.push_back("down"); };
    panel.OnClick = [&log] { log.push_back("click"); };
    panel.OnMouseUp = [&log] { log.push_back("up"); };
    form.Show();
    HWND window = panel.Impl().Window();
    const struct {
        const char* what;
        UINT press;
        UINT release;
        std::function<void()> loseTheMouse;
    } cases[] = {
        {"another window takes the mouse", WM_LBUTTONDOWN, WM_LBUTTONUP,
         [&other] { SetCapture(other.Impl().Window()); }},
        {"the system cancels the mode", WM_LBUTTONDOWN, WM_LBUTTONUP,
         [window] { SendMessageW(window, WM_CANCELMODE, 0, 0); }},
        {"the capture released by another hand", WM_RBUTTONDOWN, WM_RBUTTONUP,
         [] { ReleaseCapture(); }},
    };
    for (const auto& loss : cases) {
        SCOPED_TRACE(loss.what);
        log.clear();
        MouseDown(window, 5, 5, loss.press);
        ASSERT_EQ(GetCapture(), window);
        loss.loseTheMouse();
        EXPECT_EQ(log, (std::vector<std::string>{"down", "up"}));
        // The release that follows, over the panel, is no click and ends nothing twice.
        MouseUp(window, 5, 5, loss.release);
        EXPECT_EQ(log, (std::vector<std::string>{"down", "up"}));
        ReleaseCapture();
    }
    // A press that keeps the mouse still clicks.
    log.clear();
    Click(window, 5, 5);
    EXPECT_EQ(log, (std::vector<std::string>{"down", "click", "up"}));
    form.Hide();
    Pump();
}

} // namespace
