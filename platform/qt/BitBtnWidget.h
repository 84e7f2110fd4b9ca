// The Qt side of a bit button: a push button that draws its glyph and caption itself and, as
// its window's default button, takes Enter from every widget of that window. Private to the
// layer.
#pragma once

#include "platform/BitBtn.h"

#include <QPixmap>
#include <QPushButton>

namespace platform {

class BitBtnWidget : public QPushButton {
public:
    explicit BitBtnWidget(QWidget* parent);
    ~BitBtnWidget() override;

    static constexpr int kGlyphSpacing = 4;

    // The OK kind: its caption and glyph, and the window's default button.
    void SetKind(TBitBtnKind kind);
    TBitBtnKind Kind() const { return kind_; }
    bool DefaultOfWindow() const { return defaultOfWindow_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetDefaultOfWindow(bool isDefault);

    TBitBtnKind kind_ = TBitBtnKind::Custom;
    QPixmap glyph_;
    bool defaultOfWindow_ = false;
};

} // namespace platform
