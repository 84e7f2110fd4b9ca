#include "platform/BitBtn.h"
#include "Impl.h"
#include "platform/Guard.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QStyleOptionButton>
#include <QStylePainter>

#include <vector>

namespace platform {

// The glyphs of the button kinds, drawn here rather than taken from a style, so that they look
// the same on every desktop. Private to the layer.
// A green check mark, 18 x 18 pixels, on a transparent ground.
QPixmap OkGlyph();

QPixmap OkGlyph() {
    QPixmap glyph(18, 18);
    glyph.fill(Qt::transparent);
    QPainter painter(&glyph);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath tick;
    tick.moveTo(2.5, 9.5);
    tick.lineTo(7.0, 14.0);
    tick.lineTo(15.5, 3.5);
    // A darker rim under the green stroke keeps the mark clear on a light button face.
    painter.strokePath(tick,
                       QPen(QColor(0, 96, 0), 4.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.strokePath(tick,
                       QPen(QColor(0, 176, 0), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    return glyph;
}

// The Qt side of a bit button: a push button that draws its glyph and caption itself and, as
// its window's default button, takes Enter from every widget of that window. Private to the
// layer.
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

private:
    void SetDefaultOfWindow(bool isDefault);

    TBitBtnKind kind_ = TBitBtnKind::Custom;
    QPixmap glyph_;
    bool defaultOfWindow_ = false;
    // Children of the window, so that they act anywhere in it; they go with the button.
    std::vector<QPointer<QShortcut>> enterKeys_;
};

BitBtnWidget::BitBtnWidget(QWidget* parent) : QPushButton(parent) {
    // Qt's own default and auto-default buttons work only in dialogs; a form has its own rule.
    setAutoDefault(false);
}

BitBtnWidget::~BitBtnWidget() {
    for (const QPointer<QShortcut>& shortcut : enterKeys_) {
        delete shortcut.data();
    }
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

// Enter anywhere in the window, the keypad's too (Qt tries a key sequence without the keypad
// modifier when none matches with it); with Shift, Ctrl or Alt it is no shortcut.
void BitBtnWidget::SetDefaultOfWindow(bool isDefault) {
    defaultOfWindow_ = isDefault;
    if (isDefault && enterKeys_.empty()) {
        for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
            auto* shortcut =
                new QShortcut(QKeySequence(key), window(), nullptr, nullptr, Qt::WindowShortcut);
            connect(shortcut, &QShortcut::activated, this, [this] {
                if (defaultOfWindow_ && isVisible() && isEnabled()) {
                    click();
                }
            });
            enterKeys_.emplace_back(shortcut);
        }
    }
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

TBitBtn::TBitBtn(TWinControl& parent)
    : TControl(std::make_unique<ControlImpl>(new BitBtnWidget(&parent.Container()))) {
    BitBtnWidget& button = WidgetOf<BitBtnWidget>(*this);
    QObject::connect(&button, &QPushButton::clicked, &button, [this] { RunGuarded(OnClick); });
}

void TBitBtn::SetKind(TBitBtnKind kind) {
    WidgetOf<BitBtnWidget>(*this).SetKind(kind);
}

TBitBtnKind TBitBtn::Kind() const {
    return WidgetOf<BitBtnWidget>(*this).Kind();
}

std::string TBitBtn::Caption() const {
    return WidgetOf<BitBtnWidget>(*this).text().toStdString();
}

bool TBitBtn::Default() const {
    return WidgetOf<BitBtnWidget>(*this).DefaultOfWindow();
}

void TBitBtn::Click() {
    WidgetOf<BitBtnWidget>(*this).click();
}

} // namespace platform
