// The mouse rules of panels, driven through the window system so that Qt's own mouse grab and
// double-click detection take part, and the way a panel draws itself.
#define QTEST_QPA_MOUSE_HANDLING
#include "FormFixture.h"
#include "ModalBoxWatcher.h"
#include "QtWidgets.h"
#include "platform/Application.h"
#include "platform/Form.h"
#include "platform/Panel.h"

#include <QImage>
#include <QTest>

#include <memory>
#include <stdexcept>

using platform::Application;
using platform::TBevelCut;

namespace {

const platform::TColor kLavender = platform::RGBColor(236, 213, 253);
const platform::TColor kViolet = platform::RGBColor(197, 125, 249);
const platform::TColor kPurple = platform::RGBColor(128, 0, 128);

Qt::MouseButton QtButton(const QString& name) {
    if (name == "R") {
        return Qt::RightButton;
    }
    if (name == "M") {
        return Qt::MiddleButton;
    }
    return Qt::LeftButton;
}

} // namespace

Q_DECLARE_METATYPE(TBevelCut)

class PanelTest : public FormFixture {
    Q_OBJECT

public:
    PanelTest() : FormFixture(300, 200) {}

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void mouseRules_data();
    void mouseRules();
    void pressedLookLastsWhileTheActionRuns();
    void failingHandlerIsReportedAndMouseUpStillRuns_data();
    void failingHandlerIsReportedAndMouseUpStillRuns();
    void aHandlerMayDestroyThePanelsWindow();
    void bevelsAndCaption_data();
    void bevelsAndCaption();

private:
    void Run(const QString& step);
    // Adds the error reports shown since the last entry, then `entry`.
    void Log(const QString& entry = {});

    platform::TPanel* panel_ = nullptr;
    std::unique_ptr<ModalBoxWatcher> watcher_;
    size_t reportsLogged_ = 0;
    QStringList log_;
};

void PanelTest::initTestCase() {
    FormFixture::initTestCase();
    Application->SetTitle("Panel test");
}

void PanelTest::init() {
    FormFixture::init();
    panel_ = new platform::TPanel(*form_);
    panel_->SetBounds(50, 50, 126, 43);
    panel_->OnMouseDown = [this] { Log("down"); };
    panel_->OnMouseUp = [this] { Log("up"); };
    panel_->OnClick = [this] { Log("click"); };
    log_.clear();
    watcher_ = std::make_unique<ModalBoxWatcher>();
    reportsLogged_ = 0;
    form_->Show();
    QVERIFY(QTest::qWaitForWindowExposed(Handle(*form_)));
}

void PanelTest::cleanup() {
    watcher_.reset();
    delete panel_;
    panel_ = nullptr;
    FormFixture::cleanup();
}

void PanelTest::Log(const QString& entry) {
    for (; reportsLogged_ < watcher_->boxes.size(); ++reportsLogged_) {
        log_ << "report " + watcher_->boxes[reportsLogged_].text;
    }
    if (!entry.isEmpty()) {
        log_ << entry;
    }
}

// A step is "<action> <button> <where>": press, release, dclick or move, over the panel ("on")
// or beside it ("off"); or "key <name>"; or "Press", the panel's own entry point.
void PanelTest::Run(const QString& step) {
    const QStringList words = step.split(' ');
    const QString action = words.value(0);
    QWidget* widget = Handle(*panel_);
    if (action == "Press") {
        panel_->Press();
        return;
    }
    if (action == "key") {
        QTest::keyClick(widget, words.value(1) == "space" ? Qt::Key_Space : Qt::Key_Return);
        return;
    }
    const Qt::MouseButton button = QtButton(words.value(1));
    const QPoint where = words.value(2) == "off" ? QPoint(150, 40) : QPoint(20, 20);
    if (action == "press") {
        QTest::mousePress(widget, button, {}, where);
    } else if (action == "release") {
        QTest::mouseRelease(widget, button, {}, where);
    } else if (action == "dclick") {
        QTest::mouseDClick(widget, button, {}, where);
    } else if (action == "move") {
        QTest::mouseMove(widget, where);
    } else {
        QFAIL(qPrintable("unknown step " + step));
    }
}

void PanelTest::mouseRules_data() {
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("left click: the action before the mouse-up")
        << QStringList{"press L on", "release L on"} << QStringList{"down", "click", "up"};
    QTest::newRow("right click: looks only")
        << QStringList{"press R on", "release R on"} << QStringList{"down", "up"};
    QTest::newRow("middle click: looks only")
        << QStringList{"press M on", "release M on"} << QStringList{"down", "up"};
    // The panel keeps the mouse, so the release beside it still reaches it.
    QTest::newRow("left released beside the panel")
        << QStringList{"press L on", "move L off", "release L off"} << QStringList{"down", "up"};
    QTest::newRow("left dragged off and back, released over it")
        << QStringList{"press L on", "move L off", "move L on", "release L on"}
        << QStringList{"down", "click", "up"};
    QTest::newRow("double click: one action")
        << QStringList{"dclick L on"} << QStringList{"down", "click", "up", "down", "up"};
    QTest::newRow("right double click: no action")
        << QStringList{"dclick R on"} << QStringList{"down", "up", "down", "up"};
    QTest::newRow("right pressed and released while the left is held")
        << QStringList{"press L on", "press R on", "release R on", "release L on"}
        << QStringList{"down", "down", "up", "click", "up"};
    QTest::newRow("keys do nothing") << QStringList{"key space", "key return"} << QStringList{};
    QTest::newRow("Press does what a left click does")
        << QStringList{"Press"} << QStringList{"down", "click", "up"};
}

void PanelTest::mouseRules() {
    QFETCH(QStringList, steps);
    QFETCH(QStringList, expected);
    for (const QString& step : steps) {
        Run(step);
    }
    QCOMPARE(log_, expected);
    QCOMPARE(Handle(*panel_)->focusPolicy(), Qt::NoFocus);
}

void PanelTest::pressedLookLastsWhileTheActionRuns() {
    // The handlers as a window binds them to a button-like panel.
    panel_->SetColor(kLavender);
    panel_->OnMouseDown = [this] {
        panel_->SetColor(kViolet);
        panel_->SetBevelInner(TBevelCut::Lowered);
    };
    panel_->OnMouseUp = [this] {
        panel_->SetColor(kLavender);
        panel_->SetBevelInner(TBevelCut::None);
    };
    bool pressedDuringAction = false;
    panel_->OnClick = [&] {
        pressedDuringAction =
            panel_->Color() == kViolet && panel_->BevelInner() == TBevelCut::Lowered;
    };

    QTest::mouseClick(Handle(*panel_), Qt::LeftButton, {}, QPoint(20, 20));

    QVERIFY(pressedDuringAction);
    QCOMPARE(panel_->Color(), kLavender);
    QCOMPARE(panel_->BevelInner(), TBevelCut::None);
}

void PanelTest::failingHandlerIsReportedAndMouseUpStillRuns_data() {
    QTest::addColumn<QString>("failing");
    QTest::addColumn<bool>("standardException");
    QTest::addColumn<bool>("byMouse"); // or by Press
    QTest::addColumn<QStringList>("expected");

    const QStringList clickFails{"down", "click", "report Floating point division by zero.", "up"};
    // The report's box takes the mouse: the press ends there, and the look is restored.
    const QStringList downFails{"down", "report Floating point division by zero.", "up"};
    QTest::newRow("click fails") << "click" << true << true << clickFails;
    QTest::newRow("click fails with no standard exception")
        << "click" << false << true
        << QStringList{"down", "click", "report Unknown exception.", "up"};
    QTest::newRow("click fails on Press") << "click" << true << false << clickFails;
    QTest::newRow("mouse-down fails: no click, one mouse-up")
        << "down" << true << true << downFails;
    QTest::newRow("mouse-down fails on Press") << "down" << true << false << downFails;
}

void PanelTest::failingHandlerIsReportedAndMouseUpStillRuns() {
    QFETCH(QString, failing);
    QFETCH(bool, standardException);
    QFETCH(bool, byMouse);
    QFETCH(QStringList, expected);
    const auto fail = [standardException] {
        if (standardException) {
            throw std::runtime_error("Floating point division by zero");
        }
        throw 42;
    };
    if (failing == "click") {
        panel_->OnClick = [this, fail] {
            Log("click");
            fail();
        };
    } else {
        panel_->OnMouseDown = [this, fail] {
            Log("down");
            fail();
        };
    }

    if (byMouse) {
        QTest::mouseClick(Handle(*panel_), Qt::LeftButton, {}, QPoint(20, 20));
    } else {
        panel_->Press();
    }
    Log();

    QCOMPARE(log_, expected);
}

// As a window's close button does when its action ends the window.
void PanelTest::aHandlerMayDestroyThePanelsWindow() {
    auto* window = new platform::TForm();
    window->SetClientSize(100, 50);
    auto* button = new platform::TPanel(*window);
    button->SetBounds(0, 0, 100, 50);
    bool mouseUpAfterwards = false;
    button->OnClick = [&window] {
        delete window;
        window = nullptr;
    };
    button->OnMouseUp = [&mouseUpAfterwards] { mouseUpAfterwards = true; };
    window->Show();
    QVERIFY(QTest::qWaitForWindowExposed(Handle(*window)));

    button->Press();

    QVERIFY(window == nullptr);
    QVERIFY(!mouseUpAfterwards);
    QVERIFY(Handle(*button) == nullptr);
    delete button;
}

void PanelTest::bevelsAndCaption_data() {
    QTest::addColumn<TBevelCut>("outer");
    QTest::addColumn<TBevelCut>("inner");
    // The colours at the top left corner, one pixel in, two in, and at the bottom right corner:
    // L light, D dark, P the panel's own colour.
    QTest::addColumn<QString>("expected");

    QTest::newRow("raised") << TBevelCut::Raised << TBevelCut::None << "LPPD";
    QTest::newRow("lowered") << TBevelCut::Lowered << TBevelCut::None << "DPPL";
    QTest::newRow("raised round lowered: a pressed button")
        << TBevelCut::Raised << TBevelCut::Lowered << "LDPD";
    QTest::newRow("lowered round raised") << TBevelCut::Lowered << TBevelCut::Raised << "DLPL";
    QTest::newRow("inner only") << TBevelCut::None << TBevelCut::Raised << "LPPD";
    QTest::newRow("no bevel") << TBevelCut::None << TBevelCut::None << "PPPP";
}

void PanelTest::bevelsAndCaption() {
    QFETCH(TBevelCut, outer);
    QFETCH(TBevelCut, inner);
    QFETCH(QString, expected);
    panel_->SetColor(kLavender);
    panel_->SetBevelOuter(outer);
    panel_->SetBevelInner(inner);
    panel_->SetFont(platform::TFont{"Times New Roman", 18, true, kPurple});
    panel_->SetCaption("Расчёт");

    const QImage image = Handle(*panel_)->grab().toImage();
    const QPalette& palette = Handle(*panel_)->palette();
    const auto name = [&](int x, int y) {
        const QRgb pixel = image.pixel(x, y);
        if (pixel == palette.color(QPalette::Light).rgb()) {
            return 'L';
        }
        if (pixel == palette.color(QPalette::Dark).rgb()) {
            return 'D';
        }
        return pixel == platform::ToQColor(kLavender).rgb() ? 'P' : '?';
    };
    const int right = image.width() - 1;
    const int bottom = image.height() - 1;
    const QString seen = QString(name(0, 0)) + name(1, 1) + name(2, 2) + name(right, bottom);
    QCOMPARE(seen, expected);

    // The caption, centred, in the font's colour.
    QRect ink;
    bool fontColour = false;
    for (int y = 2; y < bottom - 1; ++y) {
        for (int x = 2; x < right - 1; ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (pixel != platform::ToQColor(kLavender).rgb()) {
                ink = ink.united(QRect(x, y, 1, 1));
                fontColour = fontColour || pixel == platform::ToQColor(kPurple).rgb();
            }
        }
    }
    QVERIFY(fontColour);
    QVERIFY2(qAbs(ink.left() - (right - ink.right())) <= 2, "caption not centred across");
    QVERIFY2(qAbs(ink.top() - (bottom - ink.bottom())) <= 3, "caption not centred down");
}

QTEST_MAIN(PanelTest)
#include "panel_test.moc"
