// Colours as the windows give them: a Windows colour word 0x00BBGGRR, or a system colour that
// follows the desktop's palette.
#include "QtWidgets.h"
#include "platform/Color.h"

#include <QApplication>
#include <QPalette>
#include <QTest>

using platform::TColor;

class ColourTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup();
    void wordsHoldRedInTheLowByte_data();
    void wordsHoldRedInTheLowByte();
    void systemColoursFollowThePalette_data();
    void systemColoursFollowThePalette();
};

void ColourTest::cleanup() {
    QApplication::setPalette(QPalette());
}

void ColourTest::wordsHoldRedInTheLowByte_data() {
    QTest::addColumn<quint32>("word");
    QTest::addColumn<QColor>("colour");

    QTest::newRow("sky") << quint32(0x00FCEDC7) << QColor(199, 237, 252);
    QTest::newRow("aqua") << quint32(0x00F4FCC2) << QColor(194, 252, 244);
    QTest::newRow("lavender") << quint32(0x00FDD5EC) << QColor(236, 213, 253);
    QTest::newRow("violet") << quint32(0x00F97DC5) << QColor(197, 125, 249);
    QTest::newRow("purple") << quint32(0x00800080) << QColor(128, 0, 128);
}

void ColourTest::wordsHoldRedInTheLowByte() {
    QFETCH(quint32, word);
    QFETCH(QColor, colour);
    const auto channel = [](int value) { return static_cast<std::uint8_t>(value); };
    QCOMPARE(
        platform::RGBColor(channel(colour.red()), channel(colour.green()), channel(colour.blue())),
        TColor(word));
    QCOMPARE(platform::ToQColor(word), colour);
    QVERIFY(!platform::IsSystemColor(word));
    // Below the system colour bit, the high byte says nothing about the colour.
    QCOMPARE(platform::ToQColor(word | 0x7F000000u), colour);
}

void ColourTest::systemColoursFollowThePalette_data() {
    QTest::addColumn<TColor>("system");
    QTest::addColumn<int>("role");

    QTest::newRow("window: edit fields and grids") << platform::clWindow << int(QPalette::Base);
    QTest::newRow("window text") << platform::clWindowText << int(QPalette::WindowText);
    QTest::newRow("button face") << platform::clBtnFace << int(QPalette::Button);
}

void ColourTest::systemColoursFollowThePalette() {
    QFETCH(TColor, system);
    QFETCH(int, role);
    QVERIFY(platform::IsSystemColor(system));
    // A palette whose every role has a colour of its own, changed after the program started.
    QPalette palette;
    for (int r = 0; r < QPalette::NColorRoles; ++r) {
        if (QPalette::ColorRole(r) == QPalette::NoRole) {
            continue;
        }
        palette.setColor(QPalette::ColorRole(r), QColor(r, 255 - r, 100));
    }
    QApplication::setPalette(palette);
    QCOMPARE(platform::ToQColor(system), palette.color(QPalette::ColorRole(role)));
}

QTEST_MAIN(ColourTest)
#include "colour_test.moc"
