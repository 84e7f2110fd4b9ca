// What the Qt layer's panels keep beside the contract's mouse rules (tests/platform): the pressed
// look while the action runs, a handler that destroys the panel's window, and the way a panel
// draws itself; driven through the window system so that Qt's own mouse grab takes part.
#define QTEST_QPA_MOUSE_HANDLING
#include "FormFixture.h"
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
    void pressedLookLastsWhileTheActionRuns();
    void aHandlerMayDestroyThePanelsWindow();
    void bevelsAndCaption_data();
    void bevelsAndCaption();

private:
    platform::TPanel* panel_ = nullptr;
};

void PanelTest::initTestCase() {
    FormFixture::initTestCase();
    Application->SetTitle("Panel test");
}

void PanelTest::init() {
    FormFixture::init();
    panel_ = new platform::TPanel(*form_);
    panel_->SetBounds(50, 50, 126, 43);
    form_->Show();
    QVERIFY(QTest::qWaitForWindowExposed(Handle(*form_)));
}

void PanelTest::cleanup() {
    delete panel_;
    panel_ = nullptr;
    FormFixture::cleanup();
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
