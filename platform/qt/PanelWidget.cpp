#include "PanelWidget.h"

#include "BevelPainting.h"
#include "Guard.h"
#include "PanelAccessible.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

namespace platform {

namespace {

bool Counts(Qt::MouseButton button) {
    return button == Qt::LeftButton || button == Qt::RightButton || button == Qt::MiddleButton;
}

QRect PaintBevel(QPainter& painter, const QRect& area, TBevelCut cut, const QPalette& palette) {
    if (cut == TBevelCut::None || area.isEmpty()) {
        return area;
    }
    PaintEdgeLines(painter, area, cut == TBevelCut::Raised, palette);
    return area.adjusted(1, 1, -1, -1);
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
    QRect inside = PaintBevel(painter, rect(), outer_, palette());
    inside = PaintBevel(painter, inside, inner_, palette());
    if (!caption_.isEmpty()) {
        painter.setPen(ToQColor(panel_.Font().Color));
        painter.setFont(font());
        painter.drawText(inside, Qt::AlignCenter | Qt::TextSingleLine, caption_);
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

} // namespace platform
