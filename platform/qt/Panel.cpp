#include "platform/Panel.h"
#include "Impl.h"
#include "Painting.h"
#include "platform/Guard.h"

#include <QAccessibleWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

namespace platform {

// The Qt side of a panel: its mouse rules and its drawing. Private to the layer.
//
// - Any of the three buttons pressed on the panel: OnMouseDown; released, wherever the pointer
//   is then (Qt keeps the mouse with the panel while a button is held): OnMouseUp.
// - OnClick when the left button was pressed on the panel and is released over it, run before
//   that release's OnMouseUp.
// - The second press of a double click gives OnMouseDown and OnMouseUp but no OnClick.
// - A failing OnMouseDown ends the press at once with OnMouseUp and no click: its report's box
//   takes the mouse, and the release never reaches the panel.
// - No tab stop, and no key clicks it.
class PanelWidget : public ContainerImpl {
public:
    PanelWidget(TPanel& panel, QWidget* parent);

    void SetCaption(const QString& caption);
    const QString& Caption() const { return caption_; }
    void SetBevels(TBevelCut outer, TBevelCut inner);
    TBevelCut BevelOuter() const { return outer_; }
    TBevelCut BevelInner() const { return inner_; }

    // What a left click does: down, click, up.
    void Press();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void ButtonDown(Qt::MouseButton button);
    void ButtonUp(Qt::MouseButton button, bool overPanel);

    TPanel& panel_;
    QString caption_;
    TBevelCut outer_ = TBevelCut::Raised;
    TBevelCut inner_ = TBevelCut::None;
    bool clickArmed_ = false;
    Qt::MouseButtons held_;
};

// How screen readers, and the end-to-end tests, see a panel: one with a caption is a push
// button whose "Press" action does what a left click does; one without is a pane.
// Private to the layer.
// Registers the panels' accessible interface with Qt, once.
void InstallPanelAccessibility();

namespace {

class PanelAccessible : public QAccessibleWidget {
public:
    explicit PanelAccessible(PanelWidget* panel) : QAccessibleWidget(panel) {}

    QAccessible::Role role() const override {
        return Panel()->Caption().isEmpty() ? QAccessible::Pane : QAccessible::Button;
    }

    QString text(QAccessible::Text kind) const override {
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
        const QPointer<PanelWidget> panel(Panel());
        QTimer::singleShot(0, panel, [panel] {
            if (panel != nullptr) {
                panel->Press();
            }
        });
    }

private:
    PanelWidget* Panel() const { return static_cast<PanelWidget*>(widget()); }
};

QAccessibleInterface* PanelInterface(const QString&, QObject* object) {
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

namespace {

bool Counts(Qt::MouseButton button) {
    return button == Qt::LeftButton || button == Qt::RightButton || button == Qt::MiddleButton;
}

// `device` and the result are device rects, as PaintEdgeLines takes them.
QRect PaintBevel(QPainter& painter, const QRect& device, TBevelCut cut, const QPalette& palette) {
    if (cut == TBevelCut::None || device.isEmpty()) {
        return device;
    }
    return PaintEdgeLines(painter, device, cut == TBevelCut::Raised, palette);
}

} // namespace

PanelWidget::PanelWidget(TPanel& panel, QWidget* parent) : ContainerImpl(parent), panel_(panel) {
    setFocusPolicy(Qt::NoFocus);
    InstallPanelAccessibility();
}

void PanelWidget::SetCaption(const QString& caption) {
    caption_ = caption;
    update();
}

void PanelWidget::SetBevels(TBevelCut outer, TBevelCut inner) {
    outer_ = outer;
    inner_ = inner;
    update();
}

void PanelWidget::Press() {
    ButtonDown(Qt::LeftButton);
    ButtonUp(Qt::LeftButton, true);
}

void PanelWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), ToQColor(panel_.Color()));
    QRect inside = PaintBevel(painter, DeviceRect(painter, rect()), outer_, palette());
    inside = PaintBevel(painter, inside, inner_, palette());
    if (!caption_.isEmpty()) {
        painter.setPen(ToQColor(panel_.Font().Color));
        painter.setFont(font());
        painter.drawText(painter.deviceTransform().inverted().mapRect(QRectF(inside)),
                         Qt::AlignCenter | Qt::TextSingleLine, caption_);
    }
}

void PanelWidget::mousePressEvent(QMouseEvent* event) {
    event->accept();
    if (!Counts(event->button())) {
        return;
    }
    ButtonDown(event->button());
}

void PanelWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept();
    if (!Counts(event->button())) {
        return;
    }
    // Depending on how the event reaches the widget, the second press of a double click comes
    // as this event alone or as a press followed by it; it is one press either way.
    if (!held_.testFlag(event->button())) {
        ButtonDown(event->button());
    }
    if (event->button() == Qt::LeftButton) {
        clickArmed_ = false;
    }
}

void PanelWidget::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    if (!Counts(event->button())) {
        return;
    }
    ButtonUp(event->button(), rect().contains(event->position().toPoint()));
}

void PanelWidget::ButtonDown(Qt::MouseButton button) {
    held_ |= button;
    if (button == Qt::LeftButton) {
        clickArmed_ = true;
    }
    const QPointer<PanelWidget> self(this);
    // A copy, so that a handler may replace the panel's handlers while it runs.
    const std::function<void()> onMouseDown = panel_.OnMouseDown;
    if (!RunGuarded(onMouseDown) && !self.isNull()) {
        // The report's box has taken the mouse and Qt drops the release that follows, so the
        // press ends here, without a click, and the panel loses its pressed look.
        ButtonUp(button, false);
    }
}

// Runs only for a button the panel holds, so a press ended early is not ended twice.
void PanelWidget::ButtonUp(Qt::MouseButton button, bool overPanel) {
    if (!held_.testFlag(button)) {
        return;
    }
    held_ &= ~Qt::MouseButtons(button);
    // A handler may end with the panel gone (its window destroyed); then nothing more runs.
    const QPointer<PanelWidget> self(this);
    if (button == Qt::LeftButton) {
        const bool click = clickArmed_ && overPanel;
        clickArmed_ = false;
        if (click) {
            const std::function<void()> onClick = panel_.OnClick;
            RunGuarded(onClick);
        }
    }
    if (self.isNull()) {
        return;
    }
    const std::function<void()> onMouseUp = panel_.OnMouseUp;
    RunGuarded(onMouseUp);
}

TPanel::TPanel(TWinControl& parent)
    : TControl(std::make_unique<ControlImpl>(new PanelWidget(*this, &parent.Container()))) {
    SetContainer(WidgetOf<PanelWidget>(*this));
}

void TPanel::SetCaption(const std::string& caption) {
    WidgetOf<PanelWidget>(*this).SetCaption(QString::fromStdString(caption));
}

std::string TPanel::Caption() const {
    return WidgetOf<PanelWidget>(*this).Caption().toStdString();
}

void TPanel::SetBevelOuter(TBevelCut cut) {
    WidgetOf<PanelWidget>(*this).SetBevels(cut, BevelInner());
}

void TPanel::SetBevelInner(TBevelCut cut) {
    WidgetOf<PanelWidget>(*this).SetBevels(BevelOuter(), cut);
}

TBevelCut TPanel::BevelOuter() const {
    return WidgetOf<PanelWidget>(*this).BevelOuter();
}

TBevelCut TPanel::BevelInner() const {
    return WidgetOf<PanelWidget>(*this).BevelInner();
}

void TPanel::Click() {
    RunGuarded(OnClick);
}

void TPanel::Press() {
    WidgetOf<PanelWidget>(*this).Press();
}

} // namespace platform
