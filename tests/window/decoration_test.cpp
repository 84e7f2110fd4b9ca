// Labels and bevels: what they draw, and that they leave their parent showing around it.
#include "FormFixture.h"
#include "Pixels.h"
#include "QtWidgets.h"
#include "platform/Application.h"
#include "platform/Bevel.h"
#include "platform/Form.h"
#include "platform/Label.h"
#include "platform/Panel.h"

#include <QImage>
#include <QTest>

#include <memory>

using platform::TAlignment;
using platform::TBevelShape;
using platform::TBevelStyle;

namespace {

// Paints labels and bevels onto a plain panel and judges the pixels of the resulting picture.
// init() gives the panel one flat colour and no bevel, so a pixel of another colour can only come
// from the control under test. Each test sets up its control first and then calls Picture(), which
// shows the form and grabs the panel with its children. Label positions are measured as gaps
// between ink and bounds; bevels are read at four points as a string of letters. These three
// colours differ, so parent, label colour and text can be told apart.
const platform::TColor kLavender = platform::RGBColor(236, 213, 253);
const platform::TColor kSky = platform::RGBColor(199, 237, 252);
const platform::TColor kPurple = platform::RGBColor(128, 0, 128);

} // namespace

// QFETCH and addColumn() need these enums known to Qt's meta-type system.
Q_DECLARE_METATYPE(TAlignment)
Q_DECLARE_METATYPE(TBevelShape)
Q_DECLARE_METATYPE(TBevelStyle)

class DecorationTest : public FormFixture {
    Q_OBJECT

public:
    DecorationTest() : FormFixture(300, 120) {}

private slots:
    void init();
    void cleanup();
    void labelLiesOnItsParentAndIsCutAtItsEdges_data();
    void labelLiesOnItsParentAndIsCutAtItsEdges();
    void bevelLines_data();
    void bevelLines();

private:
    // The panel's picture, with everything on it.
    QImage Picture() const;

    platform::TPanel* panel_ = nullptr;
};

void DecorationTest::init() {
    FormFixture::init();
    panel_ = new platform::TPanel(*form_);
    panel_->SetBounds(0, 0, 300, 120);
    panel_->SetBevelOuter(platform::TBevelCut::None);
    panel_->SetColor(kLavender);
}

void DecorationTest::cleanup() {
    delete panel_;
    panel_ = nullptr;
    FormFixture::cleanup();
}

QImage DecorationTest::Picture() const {
    form_->Show();
    // grab() paints the panel itself, so there is no need to wait until the window is on screen.
    return Handle(*panel_)->grab().toImage();
}

void DecorationTest::labelLiesOnItsParentAndIsCutAtItsEdges_data() {
    QTest::addColumn<TAlignment>("alignment");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("where"); // of the ink within the label: left, right, centre, full

    QTest::newRow("left") << TAlignment::LeftJustify << "Итого"
                          << "left";
    QTest::newRow("right") << TAlignment::RightJustify << "Итого"
                           << "right";
    QTest::newRow("centre") << TAlignment::Center << "Итого"
                            << "centre";
    QTest::newRow("too long for the label: cut")
        << TAlignment::LeftJustify << "Валовой выпуск по отраслям народного хозяйства"
        << "full";
}

void DecorationTest::labelLiesOnItsParentAndIsCutAtItsEdges() {
    QFETCH(TAlignment, alignment);
    QFETCH(QString, caption);
    QFETCH(QString, where);
    platform::TLabel label(*panel_);
    const QRect bounds(40, 30, 150, 30);
    label.SetBounds(bounds.left(), bounds.top(), bounds.width(), bounds.height());
    label.SetColor(kSky); // the label shows its parent's colour all the same
    label.SetFont(platform::TFont{"Arial", 19, false, kPurple});
    label.SetAlignment(alignment);
    label.SetCaption(caption.toStdString());

    const QImage image = Picture();
    const QRgb lavender = platform::ToQColor(kLavender).rgb();
    // Nothing outside the label, and the label's text alone inside it.
    QCOMPARE(InkBox(image, image.rect(), lavender), InkBox(image, bounds, lavender));
    const QRect ink = InkBox(image, bounds, lavender);
    QVERIFY(!ink.isEmpty());
    QVERIFY(ink.top() - bounds.top() <= 6); // from the top, not centred down
    const int leftGap = ink.left() - bounds.left();
    // QRect::right() is the last column inside, 40 + 150 - 1 = 189, so ink that ends at 188 has a
    // gap of 1.
    const int rightGap = bounds.right() - ink.right();
    if (where == "left") {
        QVERIFY2(leftGap <= 2, qPrintable(QString("left gap %1").arg(leftGap)));
        // A wide gap on the other side shows that the text is short of the label's width;
        // otherwise a full label would pass as left-aligned.
        QVERIFY(rightGap > 40);
    } else if (where == "right") {
        QVERIFY2(rightGap <= 2, qPrintable(QString("right gap %1").arg(rightGap)));
        QVERIFY(leftGap > 40);
    } else if (where == "centre") {
        QVERIFY2(qAbs(leftGap - rightGap) <= 2,
                 qPrintable(QString("gaps %1 and %2").arg(leftGap).arg(rightGap)));
    } else {
        // The right side may leave more, since the cut can fall in the blank between two letters.
        QVERIFY2(leftGap <= 2 && rightGap <= 8,
                 qPrintable(QString("gaps %1 and %2").arg(leftGap).arg(rightGap)));
    }
}

void DecorationTest::bevelLines_data() {
    QTest::addColumn<TBevelShape>("shape");
    QTest::addColumn<TBevelStyle>("style");
    // Top left corner, one pixel in, the middle, and the bottom right corner: L light, D dark,
    // P the parent showing through.
    QTest::addColumn<QString>("expected");

    // A box is one line thick, so the parent shows one pixel in; a frame has a second line there
    // in the opposite colour.
    QTest::newRow("box lowered: a sunken area")
        << TBevelShape::Box << TBevelStyle::Lowered << "DPPL";
    QTest::newRow("box raised") << TBevelShape::Box << TBevelStyle::Raised << "LPPD";
    QTest::newRow("frame lowered: dark outside, light inside")
        << TBevelShape::Frame << TBevelStyle::Lowered << "DLPL";
    QTest::newRow("frame raised") << TBevelShape::Frame << TBevelStyle::Raised << "LDPD";
    // The line is two pixels high, dark over light, and the other edges stay empty, so the bottom
    // right corner shows the parent.
    QTest::newRow("top line lowered") << TBevelShape::TopLine << TBevelStyle::Lowered << "DLPP";
    QTest::newRow("bottom line raised") << TBevelShape::BottomLine << TBevelStyle::Raised << "PPPD";
    QTest::newRow("left line lowered") << TBevelShape::LeftLine << TBevelStyle::Lowered << "DLPP";
    QTest::newRow("right line lowered") << TBevelShape::RightLine << TBevelStyle::Lowered << "PPPL";
}

void DecorationTest::bevelLines() {
    QFETCH(TBevelShape, shape);
    QFETCH(TBevelStyle, style);
    QFETCH(QString, expected);
    platform::TBevel bevel(*panel_);
    const QRect bounds(20, 10, 200, 80);
    bevel.SetBounds(bounds.left(), bounds.top(), bounds.width(), bounds.height());
    bevel.SetShape(shape);
    bevel.SetStyle(style);

    const QImage image = Picture();
    const QPalette& palette = Handle(bevel)->palette();
    // A colour that is none of the three becomes '?', which no expected string holds, so the
    // comparison fails and shows at which point.
    const auto name = [&](const QPoint& at) {
        const QRgb pixel = image.pixel(at);
        if (pixel == palette.color(QPalette::Light).rgb()) {
            return QChar('L');
        }
        if (pixel == palette.color(QPalette::Dark).rgb()) {
            return QChar('D');
        }
        return pixel == platform::ToQColor(kLavender).rgb() ? QChar('P') : QChar('?');
    };
    // For these bounds the points are (20, 10), (21, 11), (119, 49) and (219, 89), in the order of
    // the letters in expected.
    const QString seen = QString(name(bounds.topLeft())) + name(bounds.topLeft() + QPoint(1, 1)) +
                         name(bounds.center()) + name(bounds.bottomRight());
    QCOMPARE(seen, expected);
    // A click on the bevel must reach what lies beneath it.
    QVERIFY(Handle(bevel)->testAttribute(Qt::WA_TransparentForMouseEvents));
}

QTEST_MAIN(DecorationTest)
#include "decoration_test.moc"
