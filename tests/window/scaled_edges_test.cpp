// Panel edges, static text borders and bevels at the screen's scale (QT_SCALE_FACTOR, set by the
// test's runs at 1, 1.5 and 2): every line lies on whole device pixels, one of them thick below
// a scale of 2 and two at 2, none missing, as the designed look has them at 1. The controls
// stand at places that fall between device pixels at 1.5.
#include "FormFixture.h"
#include "QtWidgets.h"
#include "platform/Bevel.h"
#include "platform/Form.h"
#include "platform/Panel.h"
#include "platform/StaticText.h"

#include <QImage>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <cmath>
#include <utility>
#include <vector>

namespace {

const platform::TColor kSky = platform::RGBColor(199, 237, 252);
const platform::TColor kAqua = platform::RGBColor(204, 255, 255);

// Colours and lengths of the runs of equal pixels along a line of the picture.
using Runs = std::vector<std::pair<QRgb, int>>;

Runs RunsAlong(const QImage& image, QPoint from, QPoint step, int count) {
    Runs runs;
    for (QPoint at = from; count-- > 0; at += step) {
        const QRgb pixel = image.pixel(at);
        if (!runs.empty() && runs.back().first == pixel) {
            ++runs.back().second;
        } else {
            runs.emplace_back(pixel, 1);
        }
    }
    return runs;
}

// The runs across a control, from outside it to outside it again, without the outer two (the
// background, of any length) and with the lengths of the `fills` (in the middle) left out.
Runs Edges(Runs runs, const std::vector<QRgb>& fills) {
    runs.erase(runs.begin());
    runs.pop_back();
    for (auto& [colour, length] : runs) {
        for (QRgb fill : fills) {
            if (colour == fill) {
                length = 0;
            }
        }
    }
    return runs;
}

} // namespace

class ScaledEdgesTest : public FormFixture {
    Q_OBJECT

public:
    ScaledEdgesTest() : FormFixture(300, 160) {}

private slots:
    void edgesOnWholeDevicePixels();
};

void ScaledEdgesTest::edgesOnWholeDevicePixels() {
    form_->SetColor(kSky);
    platform::TPanel panel(*form_);
    panel.SetBounds(35, 35, 101, 41);
    panel.SetColor(kAqua);
    panel.SetBevelOuter(platform::TBevelCut::Raised);
    panel.SetBevelInner(platform::TBevelCut::Lowered);
    platform::TStaticText text(*form_);
    text.SetBounds(35, 95, 75, 33);
    text.SetColor(kAqua);
    platform::TBevel frame(*form_);
    frame.SetBounds(161, 35, 61, 45);
    frame.SetShape(platform::TBevelShape::Frame);
    frame.SetStyle(platform::TBevelStyle::Lowered);
    form_->Show();
    QWidget* window = Handle(*form_);
    QVERIFY(QTest::qWaitForWindowExposed(window));

    const qreal scale = window->devicePixelRatio();
    const QImage picture = window->grab().toImage();
    QCOMPARE(picture.width(), qRound(window->width() * scale));
    const int line = std::max(1, static_cast<int>(scale));
    const QPalette palette = Handle(panel)->palette();
    const QRgb light = palette.color(QPalette::Light).rgb();
    const QRgb dark = palette.color(QPalette::Dark).rgb();
    const QRgb shadow = palette.color(QPalette::Shadow).rgb();
    const QRgb aqua = platform::ToQColor(kAqua).rgb();
    const QRgb sky = platform::ToQColor(kSky).rgb();

    // Down through the middle of each control and across it, from 3 pixels outside.
    const auto across = [&](const platform::TControl& control, bool down) {
        const QRect rect = Handle(control)->geometry();
        const QPoint middle(qRound(rect.center().x() * scale), qRound(rect.center().y() * scale));
        const QPoint from = down ? QPoint(middle.x(), qRound(rect.top() * scale) - 3)
                                 : QPoint(qRound(rect.left() * scale) - 3, middle.y());
        const int length = qRound((down ? rect.height() : rect.width()) * scale) + 6;
        return RunsAlong(picture, from, down ? QPoint(0, 1) : QPoint(1, 0), length);
    };
    const Runs panelEdges{{light, line}, {dark, line}, {aqua, 0}, {light, line}, {dark, line}};
    const Runs textEdges{{shadow, line}, {aqua, 0}, {shadow, line}};
    const Runs frameEdges{{dark, line}, {light, line}, {sky, 0}, {dark, line}, {light, line}};
    for (const bool down : {true, false}) {
        QCOMPARE(Edges(across(panel, down), {aqua}), panelEdges);
        QCOMPARE(Edges(across(text, down), {aqua}), textEdges);
        QCOMPARE(Edges(across(frame, down), {sky}), frameEdges);
    }
}

QTEST_MAIN(ScaledEdgesTest)
#include "scaled_edges_test.moc"
