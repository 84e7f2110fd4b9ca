// What every control offers: bounds, names, moving onto another parent, colours and fonts, the
// focus and the Tab order.
#include "FormFixture.h"
#include "QtWidgets.h"
#include "platform/Application.h"
#include "platform/Form.h"
#include "platform/Panel.h"
#include "platform/StringGrid.h"

#include <QApplication>
#include <QTest>

#include <memory>

using platform::TStringGrid;

// Checks bounds, object names, reparenting, fonts and the Tab order through both the platform
// setters and the Qt widget behind each control. Controls are locals built on form_, so they are
// gone when a test returns, before cleanup. The reparenting test runs once for each pairing of a
// visible or hidden control with a shown or unshown window, while the Tab test needs an active
// window before it moves the focus.
class ControlTest : public FormFixture {
    Q_OBJECT

public:
    ControlTest() : FormFixture(400, 300) {}

private slots:
    void boundsAndName();
    void newParentKeepsBoundsAndVisibility_data();
    void newParentKeepsBoundsAndVisibility();
    void fontColourIsTheTextColour();
    void tabOrder();

private:
};

void ControlTest::boundsAndName() {
    platform::TPanel panel(*form_);
    panel.SetBounds(10, 20, 126, 43);
    panel.SetLeft(30);
    panel.SetWidth(100);
    panel.SetHeight(40);
    // The top of 20 comes from SetBounds(), since the single setters each change one value and
    // keep the rest.
    QCOMPARE(QRect(panel.Left(), panel.Top(), panel.Width(), panel.Height()),
             QRect(30, 20, 100, 40));
    panel.SetName("Panel1");
    QCOMPARE(panel.Name(), std::string("Panel1"));
    QCOMPARE(ClientArea(*form_)->findChild<QWidget*>("Panel1"), Handle(panel));
}

void ControlTest::newParentKeepsBoundsAndVisibility_data() {
    QTest::addColumn<bool>("visible");
    QTest::addColumn<bool>("formShown");
    QTest::newRow("visible, window on screen") << true << true;
    QTest::newRow("hidden, window on screen") << false << true;
    QTest::newRow("visible, window not shown yet") << true << false;
    QTest::newRow("hidden, window not shown yet") << false << false;
}

void ControlTest::newParentKeepsBoundsAndVisibility() {
    QFETCH(bool, visible);
    QFETCH(bool, formShown);
    platform::TPanel holder(*form_);
    holder.SetBounds(100, 100, 200, 150);
    TStringGrid grid(*form_);
    grid.SetBounds(5, 6, 70, 80);
    grid.SetVisible(visible);
    if (formShown) {
        form_->Show();
        QVERIFY(QTest::qWaitForWindowExposed(Handle(*form_)));
    }

    // Qt hides a widget when it gets a new parent, so a control that was visible has to be shown
    // again after the move.
    grid.SetParent(holder);

    QCOMPARE(Handle(grid)->parentWidget(), Handle(holder));
    QCOMPARE(QRect(grid.Left(), grid.Top(), grid.Width(), grid.Height()), QRect(5, 6, 70, 80));
    QCOMPARE(grid.Visible(), visible);
    // Visible() tells what was asked for, isVisible() what is on screen: in the row with a visible
    // grid and no window yet they give true and false.
    QCOMPARE(Handle(grid)->isVisible(), visible && formShown);
}

void ControlTest::fontColourIsTheTextColour() {
    platform::TPanel panel(*form_);
    QCOMPARE(panel.Font().Color, platform::clWindowText); // until the design sets one
    const platform::TColor purple = platform::RGBColor(128, 0, 128);
    panel.SetFont(platform::TFont{"Arial", 19, true, purple});
    QCOMPARE(panel.Font().Color, purple);
    const QPalette& palette = Handle(panel)->palette();
    QCOMPARE(palette.color(QPalette::WindowText), QColor(128, 0, 128));
    QCOMPARE(palette.color(QPalette::Text), QColor(128, 0, 128));
    QCOMPARE(Handle(panel)->font().pixelSize(), 19);
    QVERIFY(Handle(panel)->font().bold());
}

// The order set, not the order of creation.
void ControlTest::tabOrder() {
    TStringGrid first(*form_);
    TStringGrid second(*form_);
    TStringGrid third(*form_);
    first.SetBounds(0, 0, 100, 50);
    second.SetBounds(0, 60, 100, 50);
    third.SetBounds(0, 120, 100, 50);
    platform::SetTabOrder({&third, &first, &second});
    form_->Show();
    // Focus needs an active window, not just an exposed one.
    QVERIFY(QTest::qWaitForWindowActive(Handle(*form_)));

    third.SetFocus();
    // The focus may arrive with a later event, so this waits before the first Tab is sent.
    QTRY_VERIFY(third.Focused());
    QTest::keyClick(Handle(third), Qt::Key_Tab);
    QVERIFY(first.Focused());
    QVERIFY(!third.Focused());
    QTest::keyClick(Handle(first), Qt::Key_Tab);
    QVERIFY(second.Focused());
}

QTEST_MAIN(ControlTest)
#include "control_test.moc"
