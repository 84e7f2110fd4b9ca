// The program's windows at the screen's density, whatever it is: every form's client area and
// every control's bounds and font are the design × dpi / 96, and the count dialog's too. Run
// at 96, 120, 144 and 192 dots per inch by scripts/cross-build-windows (Wine's LogPixels),
// which keeps a screenshot of every window (LEONTIEF_SHOTS names their folder).
#include "Startup.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"
#include "Unit5.h"
#include "Win32TestSupport.h"
#include "platform/Application.h"

#include "ControlImpl.h"
#include "Win32FormImpl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

using namespace testing_win32;
using platform::Application;

namespace {

// The density is read from the screen at run time, so one set of expectations serves runs at any
// setting. The vertical figure stands for both axes in AtDpi.
int Dpi() {
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi;
}

// MulDiv rounds to the nearest whole number where integer division would cut: 75 at 120 dpi is
// 93.75 and becomes 94, not 93. The windows have to round the same way, as the bounds are compared
// exactly.
int AtDpi(int designed) {
    return MulDiv(designed, Dpi(), 96);
}

RECT BoundsInParent(HWND window) {
    RECT bounds;
    GetWindowRect(window, &bounds);
    // A RECT is laid out as two POINTs, so the count of 2 converts both corners from the screen
    // (the null window) to the parent's client area, where a control's design position is
    // measured.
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

// A negative lfHeight gives the height of the characters rather than of the whole cell, so a font
// made that way yields a positive figure here. If the window reports no font, the structure stays
// zeroed and the result is 0.
LONG FontHeight(HWND window) {
    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0)), sizeof font, &font);
    return -font.lfHeight;
}

// A control's client area as the screen shows it, pixel by pixel.
struct Drawn {
    int width = 0;
    int height = 0;
    std::vector<COLORREF> pixels;
    COLORREF At(int x, int y) const {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(x)];
    }
};

Drawn Read(HWND window) {
    Drawn drawn;
    RECT area;
    GetClientRect(window, &area);
    drawn.width = area.right;
    drawn.height = area.bottom;
    HDC shown = GetDC(window);
    HDC memory = CreateCompatibleDC(shown);
    BITMAPINFO info{};
    info.bmiHeader = {
        sizeof(BITMAPINFOHEADER), drawn.width, -drawn.height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ previous = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, drawn.width, drawn.height, shown, 0, 0, SRCCOPY);
    GdiFlush();
    const auto* values = static_cast<const uint32_t*>(bits);
    for (int i = 0; i < drawn.width * drawn.height; ++i) {
        const uint32_t value = values[i]; // blue, green, red from the low byte up
        drawn.pixels.push_back(RGB((value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF));
    }
    SelectObject(memory, previous);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(window, shown);
    return drawn;
}

// Text drawn there: a pixel well away from the control's own colour.
bool Ink(COLORREF pixel, COLORREF background) {
    return std::abs(GetRValue(pixel) - GetRValue(background)) > 40 ||
           std::abs(GetGValue(pixel) - GetGValue(background)) > 40 ||
           std::abs(GetBValue(pixel) - GetBValue(background)) > 40;
}

// Where text is cut: a framed text's pixels just inside its one-pixel frame (a text that
// touches the frame from inside is cut by it: a whole text keeps a pixel of air), a header
// grid's last pixel row above each of its grid lines and at its bottom. Returns the places,
// "" for none.
std::string CutText(const platform::ControlImpl& control) {
    const Drawn drawn = Read(control.Window());
    const COLORREF background = platform::ToColorRef(control.color);
    // Only what shows inside the parent: a control may stand partly beyond its edge.
    HWND parent = GetParent(control.Window());
    RECT shown;
    GetClientRect(parent, &shown);
    MapWindowPoints(parent, control.Window(), reinterpret_cast<POINT*>(&shown), 2);
    std::string cut;
    const auto look = [&](int x, int y, const char* where) {
        const POINT at{x, y};
        if (PtInRect(&shown, at) && Ink(drawn.At(x, y), background) && cut.size() < 200) {
            cut += std::string(where) + " " + std::to_string(x) + "," + std::to_string(y) + "; ";
        }
    };
    if (control.name.rfind("StaticText", 0) == 0) {
        for (int x = 1; x < drawn.width - 1; ++x) {
            look(x, 1, "top");
            look(x, drawn.height - 2, "bottom");
        }
        for (int y = 1; y < drawn.height - 1; ++y) {
            look(1, y, "left");
            look(drawn.width - 2, y, "right");
        }
        return cut;
    }
    // The grid lines: rows of the line colour from side to side.
    const COLORREF line = GetSysColor(COLOR_BTNFACE);
    for (int y = 1; y <= drawn.height; ++y) {
        bool isLine = y < drawn.height;
        for (int x = 0; x < drawn.width && isLine; ++x) {
            isLine = drawn.At(x, y) == line;
        }
        if (isLine || y == drawn.height) {
            for (int x = 0; x < drawn.width; ++x) {
                if (drawn.At(x, y - 1) != line) {
                    look(x, y - 1, "last row");
                }
            }
        }
    }
    return cut;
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
        if (control->name.rfind("StaticText", 0) == 0 || control->name == "StringGrid2" ||
            control->name == "StringGrid3") {
            EXPECT_EQ(CutText(*control), "") << "text cut at " << Dpi() << " dpi";
        }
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
    // The longest names the header grids show whole at the design: a Cyrillic word with
    // descenders, and Latin capitals.
    const char* names[] = {"Промышленность", "Сельское", "Транспорт", "Устройства", "QWJyg"};
    for (int i = 0; i < 5; ++i) {
        SectorNameField(i + 1).SetText(names[i]);
    }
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

// The splash picture fills its control at every density, scaled with it: where the scaled
// picture's corners and centre fall, the window shows the picture's own corner and centre
// colours (a smooth scaling keeps those, give or take the rounding), not the window's
// background beside a picture left at its own size.
TEST(ScreenDensity, TheSplashPictureIsScaledWithItsControl) {
    std::unique_ptr<TForm5> splash = Application->CreateOwnedForm<TForm5>(600000);
    splash->Show();
    Pump();
    const platform::Win32FormImpl& form = platform::Win32Impl(*splash);
    ASSERT_FALSE(form.children.empty());
    HWND image = form.children.front()->Window();
    RECT area;
    GetClientRect(image, &area);
    EXPECT_EQ(area.right, AtDpi(601));
    EXPECT_EQ(area.bottom, AtDpi(353));
    KeepScreenshot(form.Window(), "splash");

    HBITMAP picture = platform::LoadPictureResource(":/SPLASH");
    ASSERT_NE(picture, nullptr);
    BITMAP size{};
    GetObjectW(picture, sizeof size, &size);
    HDC screen = GetDC(nullptr);
    HDC source = CreateCompatibleDC(screen);
    HGDIOBJ previous = SelectObject(source, picture);
    HDC shown = GetDC(image);
    // The last row and column of the picture that the window shows, at 96 dots per inch.
    const int right = std::min<int>(size.bmWidth, form.clientWidth) - 1;
    const int bottom = std::min<int>(size.bmHeight, form.clientHeight) - 1;
    RECT client;
    GetClientRect(form.Window(), &client);
    const int points[][2] = {{0, 0},
                             {right, 0},
                             {0, bottom},
                             {right, bottom},
                             {right / 2, bottom / 2},
                             {right / 4, bottom * 3 / 4}};
    for (const auto& point : points) {
        const COLORREF expected = GetPixel(source, point[0], point[1]);
        // The scaled pixel whose centre falls on the picture's pixel.
        const int x = std::min<int>(AtDpi(point[0]) + (AtDpi(1) - 1) / 2, client.right - 1);
        const int y = std::min<int>(AtDpi(point[1]) + (AtDpi(1) - 1) / 2, client.bottom - 1);
        const COLORREF seen = GetPixel(shown, x, y);
        const auto alike = [](COLORREF a, COLORREF b) {
            return std::abs(GetRValue(a) - GetRValue(b)) <= 48 &&
                   std::abs(GetGValue(a) - GetGValue(b)) <= 48 &&
                   std::abs(GetBValue(a) - GetBValue(b)) <= 48;
        };
        EXPECT_TRUE(alike(seen, expected))
            << "at " << x << "," << y << " for the picture's " << point[0] << "," << point[1]
            << ": " << std::hex << seen << " against " << expected;
    }
    ReleaseDC(image, shown);
    SelectObject(source, previous);
    DeleteDC(source);
    ReleaseDC(nullptr, screen);
    DeleteObject(picture);
    splash.reset();
    Pump();
}

} // namespace
