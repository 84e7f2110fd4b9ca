// The time and peak memory of one paste into the Win32 data grid, the clipboard's text of the
// shape and size given, as bench/grid_bench.cpp measures it for the Qt grid: the time of the
// Ctrl+V alone, and the peak working set above the resting one before the clipboard was filled
// (the clipboard's own text counts in). One paste per process: bench/measure-paste-wine.
// Usage: leontief_paste_bench.exe SHAPE MEGABYTES
//   SHAPE 0: line feeds only, 1: TABs only, 2: one cell of digits, 3: rows of six short cells
#include "Win32TestSupport.h"
#include "platform/Application.h"
#include "platform/Form.h"
#include "platform/StringGrid.h"

#include "ControlImpl.h"

#include <psapi.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

std::wstring Clipboard(int shape, std::size_t bytes) {
    switch (shape) {
    case 0:
        return std::wstring(bytes, L'\n');
    case 1:
        return std::wstring(bytes, L'\t');
    case 2:
        return std::wstring(bytes, L'7');
    default: {
        const std::wstring row = L"0.15\t0.0825\t0.12\t0.05\t0.1\t1250.5\n";
        std::wstring text;
        text.reserve(bytes + row.size());
        while (text.size() < bytes) {
            text += row;
        }
        return text;
    }
    }
}

void SetClipboard(const std::wstring& text) {
    OpenClipboard(nullptr);
    EmptyClipboard();
    HGLOBAL data = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
    auto* chars = static_cast<wchar_t*>(GlobalLock(data));
    std::copy(text.c_str(), text.c_str() + text.size() + 1, chars);
    GlobalUnlock(data);
    SetClipboardData(CF_UNICODETEXT, data);
    CloseClipboard();
}

SIZE_T WorkingSet(bool peak) {
    PROCESS_MEMORY_COUNTERS counters{};
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    return peak ? counters.PeakWorkingSetSize : counters.WorkingSetSize;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: leontief_paste_bench SHAPE MEGABYTES\n");
        return 2;
    }
    const int shape = std::atoi(argv[1]);
    const std::size_t bytes = static_cast<std::size_t>(std::atoi(argv[2])) * 1000 * 1000;
    platform::TApplication application;
    platform::TForm form;
    platform::TStringGrid grid{form};
    form.SetClientSize(694, 314);
    grid.SetBounds(184, 96, 441, 145);
    grid.SetColCount(6);
    grid.SetRowCount(5);
    grid.SetDefaultColWidth(50);
    grid.SetEditing(true);
    form.Show();
    grid.SetSelection({0, 0, 0, 0});
    grid.SetFocus();
    testing_win32::Pump();

    const SIZE_T rest = WorkingSet(false);
    SetClipboard(Clipboard(shape, bytes));
    LARGE_INTEGER frequency, start, end;
    QueryPerformanceFrequency(&frequency);
    testing_win32::HoldKey(VK_CONTROL, true);
    QueryPerformanceCounter(&start);
    SendMessageW(grid.Impl().Window(), WM_KEYDOWN, 'V', 0);
    QueryPerformanceCounter(&end);
    testing_win32::HoldKey(VK_CONTROL, false);
    const double ms = 1000.0 * static_cast<double>(end.QuadPart - start.QuadPart) /
                      static_cast<double>(frequency.QuadPart);
    const double peakMb = static_cast<double>(WorkingSet(true) - rest) / 1024.0 / 1024.0;
    std::printf("Win32 paste shape:%d/MB:%d %10.1f ms  peak_MB=%.1f  cell(0,0)=%zu chars\n", shape,
                std::atoi(argv[2]), ms, peakMb, grid.Cells(0, 0).size());
    form.Hide();
    return 0;
}
