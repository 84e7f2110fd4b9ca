#include "Panel.h"

#include "Guard.h"

#include <QMouseEvent>
#include <QPainter>
#include <qdrawutil.h>

namespace platform {

namespace {

class PanelWidget : public QWidget {
public:
    PanelWidget(TPanel& panel, QWidget* parent) : QWidget(parent), panel_(panel) {}

    QString caption;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        QRect area = rect();
        area = DrawBevel(painter, area, panel_.BevelOuter());
        area = DrawBevel(painter, area, panel_.BevelInner());
        if (!caption.isEmpty()) {
            painter.setPen(palette().color(QPalette::WindowText));
            painter.drawText(area, Qt::AlignCenter, caption);
        }
    }

    void mousePressEvent(QMouseEvent* event) override {
        secondPressOfDoubleClick_ = false;
        RunGuarded(panel_.OnMouseDown);
        event->accept();
    }

    // The second press of a double click looks pressed but is no click.
    void mouseDoubleClickEvent(QMouseEvent* event) override {
        secondPressOfDoubleClick_ = true;
        RunGuarded(panel_.OnMouseDown);
        event->accept();
    }

    // Qt keeps the mouse with the widget it was pressed on, so this comes wherever the
    // button is released.
    void mouseReleaseEvent(QMouseEvent* event) override {
        const bool click = event->button() == Qt::LeftButton && !secondPressOfDoubleClick_ &&
                           rect().contains(event->position().toPoint());
        secondPressOfDoubleClick_ = false;
        if (click) {
            RunGuarded(panel_.OnClick);
        }
        RunGuarded(panel_.OnMouseUp);
        event->accept();
    }

private:
    QRect DrawBevel(QPainter& painter, const QRect& area, TBevelCut cut) {
        if (cut == TBevelCut::None) {
            return area;
        }
        qDrawShadePanel(&painter, area, palette(), cut == TBevelCut::Lowered, 1);
        return area.adjusted(1, 1, -1, -1);
    }

    TPanel& panel_;
    bool secondPressOfDoubleClick_ = false;
};

PanelWidget* AsPanel(QWidget* widget) {
    return static_cast<PanelWidget*>(widget);
}

} // namespace

TPanel::TPanel(TWinControl& parent) : TControl(new PanelWidget(*this, parent.Container())) {
    SetContainer(Handle());
}

void TPanel::SetCaption(const std::string& caption) {
    AsPanel(Handle())->caption = QString::fromStdString(caption);
    Handle()->update();
}

std::string TPanel::Caption() const {
    return AsPanel(Handle())->caption.toStdString();
}

void TPanel::SetBevelOuter(TBevelCut cut) {
    outer_ = cut;
    Handle()->update();
}

void TPanel::SetBevelInner(TBevelCut cut) {
    inner_ = cut;
    Handle()->update();
}

void TPanel::Click() {
    RunGuarded(OnClick);
}

} // namespace platform
