// The program's windows at the screen's density, whatever it is: every form's client area and
// every control's bounds and font are the design × dpi / 96, and the count dialog's too. Run
// at 96, 120, 144 and 192 dots per inch by scripts/cross-build-windows (Wine's LogPixels),
// which keeps a screenshot of every window (LEONTIEF_SHOTS names their folder).
#include "Startup.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"
#include "Win32TestSupport.h"
#include "platform/Application.h"

#include "ControlImpl.h"
#include "Win32FormImpl.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using namespace testing_win32;
using platform::Application;

namespace {

int Dpi() {
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi;
}

int AtDpi(int designed) {
    return MulDiv(designed, Dpi(), 96);
}

RECT BoundsInParent(HWND window) {
    RECT bounds;
    GetWindowRect(window, &bounds);
    MapWindowPoints(nullptr, GetParent(window), reinterpret_cast<POINT*>(&bounds), 2);
    return bounds;
}

std::string Text(const RECT& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + " " +
           std::to_string(r.right - r.left) + "x" + std::to_string(r.bottom - r.top);
}

// The window as it is on the screen, as a 24-bit BMP file in the shots' folder.
void KeepScreenshot(HWND window, const std::string& name) {
    const char* folder = std::getenv("LEONTIEF_SHOTS");
    if (folder == nullptr) {
        return;
    }
    // Painted now: a dialog that has just opened may not be yet. Wine shows what was painted
    // when the thread looks at its queue (nothing is taken from it here).
    RedrawWindow(window, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    for (int look = 0; look < 5; ++look) {
        MSG message;
        PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE);
        Sleep(20);
    }
    RECT area;
    GetWindowRect(window, &area);
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    HGDIOBJ previous = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, screen, area.left, area.top, SRCCOPY);
    SelectObject(memory, previous);
    BITMAPINFOHEADER header{sizeof header, width, height, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    const int stride = (width * 3 + 3) & ~3;
    std::vector<char> pixels(static_cast<std::size_t>(stride) * static_cast<std::size_t>(height));
    GetDIBits(memory, bitmap, 0, static_cast<UINT>(height), pixels.data(),
              reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    const std::string path =
        std::string(folder) + "\\density-" + std::to_string(Dpi()) + "-" + name + ".bmp";
    FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr) << path;
    BITMAPFILEHEADER fileHeader{};
    fileHeader.bfType = 0x4D42;
    fileHeader.bfOffBits = sizeof fileHeader + sizeof header;
    fileHeader.bfSize = fileHeader.bfOffBits + static_cast<DWORD>(pixels.size());
    std::fwrite(&fileHeader, sizeof fileHeader, 1, file);
    std::fwrite(&header, sizeof header, 1, file);
    std::fwrite(pixels.data(), 1, pixels.size(), file);
    std::fclose(file);
}

LONG FontHeight(HWND window) {
    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0)), sizeof font, &font);
    return -font.lfHeight;
}

// Every control in the holder and in the panels on it, against its design.
int CompareControls(const platform::ContainerImpl& holder) {
    int compared = 0;
    for (const platform::ControlImpl* control : holder.children) {
        SCOPED_TRACE(control->name.empty() ? "a control" : control->name);
        const RECT designed{AtDpi(control->left), AtDpi(control->top),
                            AtDpi(control->left) + AtDpi(control->width),
                            AtDpi(control->top) + AtDpi(control->height)};
        const RECT bounds = BoundsInParent(control->Window());
        EXPECT_TRUE(EqualRect(&bounds, &designed)) << Text(bounds) << " for " << Text(designed);
        EXPECT_EQ(FontHeight(control->Window()), AtDpi(control->EffectiveFont().Height));
        ++compared;
        if (const auto* panel = dynamic_cast<const platform::ContainerImpl*>(control)) {
            compared += CompareControls(*panel);
        }
    }
    return compared;
}

TEST(ScreenDensity, EveryWindowAndControlIsItsDesignAtTheScreensDensity) {
    std::printf("screen density %d dpi\n", Dpi());
    BoxAnswerer boxes;
    std::vector<std::string> dialog;
    boxes.answer = [&dialog](HWND box) {
        if (WindowText(box) != "Отрасли экономики") {
            return;
        }
        const int ids[] = {100, IDOK, IDCANCEL};
        for (int id : ids) {
            RECT bounds = BoundsInParent(GetDlgItem(box, id));
            dialog.push_back(std::to_string(bounds.right - bounds.left) + "x" +
                             std::to_string(bounds.bottom - bounds.top));
        }
        KeepScreenshot(box, "count-dialog");
        TypeIntoDialog(box, "5");
        PressDialogButton(box, IDOK);
    };
    Application->SetTitle("Модель Леонтьева многоотраслевой экономики");
    CreateForms();
    Pump();
    // The count dialog's edit field and buttons, designed at 96 dots per inch.
    const std::string edit = std::to_string(AtDpi(300)) + "x" + std::to_string(AtDpi(23));
    const std::string button = std::to_string(AtDpi(75)) + "x" + std::to_string(AtDpi(25));
    EXPECT_EQ(dialog, (std::vector<std::string>{edit, button, button}));

    const struct {
        platform::TForm* form;
        const char* name;
    } forms[] = {{Form2, "names"}, {Form1, "table"}, {Form3, "gross-output"}, {Form4, "help"}};
    int compared = 0;
    for (const auto& shown : forms) {
        SCOPED_TRACE(shown.name);
        shown.form->Show();
        Pump();
        const platform::Win32FormImpl& form = platform::Win32Impl(*shown.form);
        RECT client;
        GetClientRect(form.Window(), &client);
        EXPECT_EQ(client.right, AtDpi(form.clientWidth));
        EXPECT_EQ(client.bottom, AtDpi(form.clientHeight));
        compared += CompareControls(form);
        KeepScreenshot(form.Window(), shown.name);
        shown.form->Hide();
    }
    EXPECT_GT(compared, 20) << compared;
    Application->DestroyForms();
    SectorCount = 0;
    Pump();
}

} // namespace
