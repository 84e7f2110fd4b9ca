#include "BitBtnWidget.h"

#include "BitBtnGlyph.h"

#include <QApplication>
#include <QKeyEvent>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace platform {

BitBtnWidget::BitBtnWidget(QWidget* parent) : QPushButton(parent) {
    // Qt's own default and auto-default buttons work only in dialogs; a form has its own rule.
    setAutoDefault(false);
}

BitBtnWidget::~BitBtnWidget() {
    SetDefaultOfWindow(false);
}

void BitBtnWidget::SetKind(TBitBtnKind kind) {
    kind_ = kind;
    if (kind == TBitBtnKind::OK) {
        setText(QStringLiteral("OK"));
        glyph_ = OkGlyph();
    }
    SetDefaultOfWindow(kind == TBitBtnKind::OK);
    update();
}

void BitBtnWidget::SetDefaultOfWindow(bool isDefault) {
    if (isDefault == defaultOfWindow_) {
        return;
    }
    defaultOfWindow_ = isDefault;
    // Key presses go to the focused widget, which may be any control of the window: only the
    // application sees them all before they arrive.
    if (isDefault) {
        qApp->installEventFilter(this);
    } else {
        qApp->removeEventFilter(this);
    }
}

bool BitBtnWidget::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) {
        return false;
    }
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) {
        return false;
    }
    const Qt::KeyboardModifiers held = key->modifiers() & ~Qt::KeypadModifier;
    if ((held & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) != 0) {
        return false;
    }
    if (static_cast<QWidget*>(watched)->window() != window() || !isVisible() || !isEnabled()) {
        return false;
    }
    click();
    return true;
}

// The style draws the button's face and focus mark; glyph and caption go side by side,
// centred together, and move with the face while it is held down.
void BitBtnWidget::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton face;
    initStyleOption(&face);
    face.text.clear();
    face.icon = QIcon();
    painter.drawControl(QStyle::CE_PushButton, face);

    const QFontMetrics metrics(font());
    const int captionWidth = metrics.horizontalAdvance(text());
    const int glyphWidth = glyph_.isNull() ? 0 : glyph_.width();
    const int spacing = glyph_.isNull() || text().isEmpty() ? 0 : kGlyphSpacing;
    const int shift = isDown() ? 1 : 0;
    int left = (width() - glyphWidth - spacing - captionWidth) / 2 + shift;
    if (!glyph_.isNull()) {
        painter.drawPixmap(left, (height() - glyph_.height()) / 2 + shift, glyph_);
        left += glyphWidth + spacing;
    }
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    painter.drawText(QRect(left, shift, captionWidth, height()),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text());
}

} // namespace platform
