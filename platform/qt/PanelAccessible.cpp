/*
 * Gives Qt an accessible view of a PanelWidget through a factory that Qt asks for an object's
 * interface. Role, name and actions are worked out from the caption at each query, so a new
 * caption changes them with nothing here to update.
 */
#include "PanelAccessible.h"

#include "PanelWidget.h"

#include <QAccessibleWidget>
#include <QPointer>
#include <QTimer>

namespace platform {

namespace {

class PanelAccessible : public QAccessibleWidget {
public:
    explicit PanelAccessible(PanelWidget* panel) : QAccessibleWidget(panel) {}

    QAccessible::Role role() const override {
        return Panel()->Caption().isEmpty() ? QAccessible::Pane : QAccessible::Button;
    }

    QString text(QAccessible::Text kind) const override {
        // A name set on the widget itself wins over the caption; the base class returns it.
        if (kind == QAccessible::Name && widget()->accessibleName().isEmpty()) {
            return Panel()->Caption();
        }
        return QAccessibleWidget::text(kind);
    }

    QStringList actionNames() const override {
        return Panel()->Caption().isEmpty() ? QStringList() : QStringList{pressAction()};
    }

    // The action runs from the event loop, after the caller has its answer: it may open a
    // modal box, which must not hold up the accessibility bus.
    void doAction(const QString& action) override {
        if (action != pressAction()) {
            return;
        }
        // The panel may be destroyed before the timer fires; the pointer is then null and nothing
        // is pressed.
        const QPointer<PanelWidget> panel(Panel());
        QTimer::singleShot(0, panel, [panel] {
            if (panel != nullptr) {
                panel->Press();
            }
        });
    }

private:
    // The cast holds because the constructor takes only a PanelWidget.
    PanelWidget* Panel() const { return static_cast<PanelWidget*>(widget()); }
};

QAccessibleInterface* PanelInterface(const QString&, QObject* object) {
    // Null for other objects lets Qt go on to its other factories.
    if (auto* panel = dynamic_cast<PanelWidget*>(object)) {
        return new PanelAccessible(panel);
    }
    return nullptr;
}

} // namespace

void InstallPanelAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(&PanelInterface);
        return true;
    }();
    (void)installed;
}

} // namespace platform
