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
#pragma once

#include "Impl.h"
#include "platform/Panel.h"

#include <QString>
#include <QWidget>

namespace platform {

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

} // namespace platform
