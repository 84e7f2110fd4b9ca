// The string grid under huge data: the repaint of a cell holding a text of 10 to 10^7
// characters, and a paste of 10 MB and 50 MB clipboards of several shapes into the data grid
// (bench/measure-paste-wine measures the same pastes into the Win32 grid). A paste
// reports, beside its time (for which the program answers no input), the peak memory above the
// resting memory before the clipboard was filled (counter peak_MB, from the kernel's high-water
// mark, reset just before), so the clipboard's own 20 MB text counts in. Freed memory that the
// allocator keeps would hide a later peak: bench/measure-paste runs each shape in a process of
// its own.
#include <benchmark/benchmark.h>

#include "QtWidgets.h"
#include "platform/Application.h"
#include "platform/Form.h"
#include "platform/StringGrid.h"
#include "qt/CellEditor.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>

#include <fstream>
#include <memory>
#include <string>

namespace {

// The kernel's figure for this process, in kB: "VmRSS" or "VmHWM" (the peak).
long MemoryKb(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field + ":", 0) == 0) {
            return std::stol(line.substr(field.size() + 1));
        }
    }
    return 0;
}

void ResetPeakMemory() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

struct Window {
    Window() : grid(form) {
        form.SetClientSize(694, 314);
        grid.SetBounds(184, 96, 441, 145);
        grid.SetColCount(6);
        grid.SetRowCount(5);
        grid.SetDefaultColWidth(50);
        grid.SetEditing(true);
        grid.SetFont(platform::TFont{"Times New Roman", 17, false, platform::clWindowText});
        form.Show();
        QApplication::processEvents();
    }
    QAbstractItemView* View() const { return static_cast<QAbstractItemView*>(Handle(grid)); }

    platform::TForm form;
    platform::TStringGrid grid;
};

// Made in main, after the application object and gone before it.
Window* theWindow = nullptr;

Window& TheWindow() {
    return *theWindow;
}

void BM_RepaintCellWithLongText(benchmark::State& state) {
    Window& window = TheWindow();
    window.grid.SetCells(0, 0, std::string(static_cast<std::size_t>(state.range(0)), '7'));
    QApplication::processEvents();
    for (auto _ : state) {
        window.View()->viewport()->repaint();
    }
    window.grid.SetCells(0, 0, "");
}
BENCHMARK(BM_RepaintCellWithLongText)
    ->Arg(10)
    ->Arg(100000)
    ->Arg(10000000)
    ->Unit(benchmark::kMillisecond);

// A keystroke in the in-place editor of a cell that holds a text of 100 or 100,000 characters:
// a digit typed at its end (or in its middle), then taken back with Backspace, so the text keeps
// its length; with the editor's repaint, as the user waits for it, or the key's handling alone.
// bench/measure-keystroke runs these beside another build's, such as one of an older editor.
void Keystrokes(benchmark::State& state, bool middle) {
    Window& window = TheWindow();
    QAbstractItemView& view = *window.View();
    const auto characters = static_cast<std::size_t>(state.range(0));
    window.grid.SetCells(0, 0, std::string(characters, '7'));
    window.grid.SetSelection({0, 0, 0, 0});
    QApplication::processEvents();
    QKeyEvent edit(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier);
    QApplication::sendEvent(&view, &edit);
    auto* editor = view.findChild<platform::CellEditor*>();
    if (editor == nullptr || !editor->isVisible()) {
        state.SkipWithError("no editor opened");
        return;
    }
    editor->setFocus();
    QApplication::processEvents();
    const bool repaint = state.range(1) != 0;
    const auto key = [editor, repaint](Qt::Key code, const QString& text) {
        QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier, text);
        QApplication::sendEvent(editor, &press);
        QKeyEvent release(QEvent::KeyRelease, code, Qt::NoModifier, text);
        QApplication::sendEvent(editor, &release);
        if (repaint) {
            QApplication::processEvents();
        }
    };
    key(Qt::Key_End, QString()); // the editor opens with its text selected
    if (middle) {
        editor->SetCursorPosition(static_cast<qsizetype>(characters / 2));
        QApplication::processEvents();
    }
    key(Qt::Key_8, QStringLiteral("8"));
    if (window.grid.Cells(0, 0).size() != characters + 1) {
        state.SkipWithError("the key did not reach the editor");
        return;
    }
    key(Qt::Key_Backspace, QString());
    for (auto _ : state) {
        key(Qt::Key_8, QStringLiteral("8"));
        key(Qt::Key_Backspace, QString());
    }
    state.counters["per_key"] = benchmark::Counter(
        2, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    key(Qt::Key_Escape, QString());
    window.grid.SetCells(0, 0, "");
}

void BM_KeystrokeInLongCell(benchmark::State& state) {
    Keystrokes(state, false);
}
BENCHMARK(BM_KeystrokeInLongCell)
    ->ArgNames({"characters", "repaint"})
    ->ArgsProduct({{100, 100000}, {1, 0}})
    ->Unit(benchmark::kMicrosecond);

void BM_KeystrokeInTheMiddleOfALongCell(benchmark::State& state) {
    Keystrokes(state, true);
}
BENCHMARK(BM_KeystrokeInTheMiddleOfALongCell)
    ->ArgNames({"characters", "repaint"})
    ->ArgsProduct({{100, 100000}, {1, 0}})
    ->Unit(benchmark::kMicrosecond);

// `bytes` characters of the shape given, as a spreadsheet or a runaway program might put them
// there.
QString Clipboard(int shape, int bytes) {
    switch (shape) {
    case 0: // line feeds only
        return QString(bytes, '\n');
    case 1: // TABs only: one row of millions of cells
        return QString(bytes, '\t');
    case 2: { // one cell of millions of digits
        return QString(bytes, '7');
    }
    default: { // rows of six short cells, a spreadsheet's table
        const QString row = "0.15\t0.0825\t0.12\t0.05\t0.1\t1250.5\n";
        QString text;
        text.reserve(bytes + row.size());
        while (text.size() < bytes) {
            text += row;
        }
        return text;
    }
    }
}

void BM_Paste(benchmark::State& state) {
    Window& window = TheWindow();
    double peakMb = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QGuiApplication::clipboard()->clear();
        window.grid.SetSelection({0, 0, 0, 0});
        QApplication::processEvents();
        const long rest = MemoryKb("VmRSS");
        ResetPeakMemory();
        QGuiApplication::clipboard()->setText(Clipboard(
            static_cast<int>(state.range(0)), static_cast<int>(state.range(1)) * 1000 * 1000));
        state.ResumeTiming();

        QKeyEvent paste(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
        QApplication::sendEvent(window.View(), &paste);

        state.PauseTiming();
        peakMb = std::max(peakMb, static_cast<double>(MemoryKb("VmHWM") - rest) / 1024.0);
        if (window.grid.Cells(0, 0).empty() && state.range(0) == 2) {
            state.SkipWithError("the paste wrote nothing");
        }
        QGuiApplication::clipboard()->clear();
        state.ResumeTiming();
    }
    state.counters["peak_MB"] = peakMb;
}
BENCHMARK(BM_Paste)
    ->ArgNames({"shape", "MB"})
    ->ArgsProduct({{0, 1, 2, 3}, {10, 50}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    benchmark::Initialize(&argc, argv);
    platform::TApplication application;
    auto window = std::make_unique<Window>();
    theWindow = window.get();
    benchmark::RunSpecifiedBenchmarks();
    window.reset();
    benchmark::Shutdown();
    return 0;
}
