// Static texts as the table window's titles use them: centred and broken at blanks into the
// lines their width allows, with the designed fonts resolved to the Linux stand-ins.
#include "QtWidgets.h"
#include "platform/Application.h"
#include "platform/Form.h"
#include "platform/StaticText.h"

#include <QFontInfo>
#include <QImage>
#include <QTest>

#include <memory>

namespace {

const platform::TColor kAqua = platform::RGBColor(194, 252, 244);

platform::TFont TitleFont() {
    return platform::TFont{"Times New Roman", 18, true, platform::RGBColor(0, 0, 0)};
}

// The rows and columns of the box's inside (its border left out) where the caption is drawn.
struct Ink {
    int lines = 0; // runs of rows with ink, separated by rows without
    QRect bounds;
};

Ink FindInk(const QImage& image, QRgb background) {
    Ink ink;
    bool previousRowInked = false;
    for (int y = 1; y < image.height() - 1; ++y) {
        bool rowInked = false;
        for (int x = 1; x < image.width() - 1; ++x) {
            if (image.pixel(x, y) != background) {
                rowInked = true;
                ink.bounds = ink.bounds.united(QRect(x, y, 1, 1));
            }
        }
        if (rowInked && !previousRowInked) {
            ++ink.lines;
        }
        previousRowInked = rowInked;
    }
    return ink;
}

} // namespace

class StaticTextTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void fontsFallBackToLiberation_data();
    void fontsFallBackToLiberation();
    void captionsBreakAndCentre_data();
    void captionsBreakAndCentre();

private:
    std::unique_ptr<platform::TApplication> application_;
};

void StaticTextTest::initTestCase() {
    application_ = std::make_unique<platform::TApplication>();
}

void StaticTextTest::fontsFallBackToLiberation_data() {
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("resolved");

    QTest::newRow("Times New Roman") << "Times New Roman"
                                     << "Liberation Serif";
    QTest::newRow("Arial") << "Arial"
                           << "Liberation Sans";
    QTest::newRow("MS Sans Serif") << "MS Sans Serif"
                                   << "Liberation Sans";
}

void StaticTextTest::fontsFallBackToLiberation() {
    QFETCH(QString, family);
    QFETCH(QString, resolved);
    const QFont font = platform::ToQFont(platform::TFont{family.toStdString(), 18, true});
    const QFontInfo info(font);
    if (info.family() == family) {
        QSKIP("the Windows family itself is installed here");
    }
    QCOMPARE(info.family(), resolved);
    QCOMPARE(info.pixelSize(), 18);
    QVERIFY(info.bold());
}

void StaticTextTest::captionsBreakAndCentre_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("lines");

    QTest::newRow("corner title") << QString::fromUtf8("Отрасль") << QSize(101, 64) << 1;
    // The hyphen and the blank are there so that the word breaks inside 94 pixels.
    QTest::newRow("row-header title") << QString::fromUtf8("Произ- водство") << QSize(94, 65) << 2;
}

void StaticTextTest::captionsBreakAndCentre() {
    QFETCH(QString, caption);
    QFETCH(QSize, size);
    QFETCH(int, lines);
    platform::TForm form;
    platform::TStaticText text(form);
    text.SetBounds(0, 0, size.width(), size.height());
    text.SetFont(TitleFont());
    text.SetColor(kAqua);
    text.SetCaption(caption.toStdString());
    form.Show();
    QVERIFY(QTest::qWaitForWindowExposed(Handle(form)));

    const QImage image = Handle(text)->grab().toImage();
    const QRgb aqua = platform::ToQColor(kAqua).rgb();
    const Ink ink = FindInk(image, aqua);

    QCOMPARE(ink.lines, lines);
    const int leftGap = ink.bounds.left() - 1;
    const int rightGap = size.width() - 2 - ink.bounds.right();
    QVERIFY2(qAbs(leftGap - rightGap) <= 2,
             qPrintable(QString("gaps %1 and %2").arg(leftGap).arg(rightGap)));
    // A flat border of one pixel, all round.
    const QRgb border = image.pixel(0, 0);
    QVERIFY(border != aqua);
    QCOMPARE(image.pixel(size.width() - 1, size.height() - 1), border);
    QCOMPARE(image.pixel(size.width() - 1, 0), border);
    QCOMPARE(image.pixel(0, size.height() - 1), border);
    QCOMPARE(image.pixel(1, 1), aqua);
    QCOMPARE(image.pixel(size.width() - 2, size.height() - 2), aqua);
}

QTEST_MAIN(StaticTextTest)
#include "static_text_test.moc"
