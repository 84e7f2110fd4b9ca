// The Qt side of a bit button: a push button that draws its glyph and caption itself and, as
// its window's default button, takes Enter from every widget of that window. Private to the
// layer.
#pragma once

#include <QPixmap>
#include <QPushButton>

namespace platform {

class BitBtnWidget : public QPushButton {
public:
    explicit BitBtnWidget(QWidget* parent);
    ~BitBtnWidget() override;

    QPixmap glyph;
    static constexpr int kGlyphSpacing = 4;

    void SetDefaultOfWindow(bool isDefault);
    bool DefaultOfWindow() const { return defaultOfWindow_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool defaultOfWindow_ = false;
};

} // namespace platform
