/*
 * A caption shown by a QLabel, which holds the text and its alignment. The text is plain, so
 * markup in a caption appears as typed.
 */
#include "platform/Label.h"

#include "Impl.h"

#include <QLabel>

namespace platform {

namespace {

// One line of plain text from the top, nothing filled: the parent shows through around it.
QLabel* NewLabel(QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

} // namespace

TLabel::TLabel(TWinControl& parent)
    : TControl(std::make_unique<ControlImpl>(NewLabel(&parent.Container()))) {
    // From now on SetColor still records the colour but leaves automatic filling off, so the
    // parent's background stays visible.
    Impl().fillsBackground = false;
}

void TLabel::SetCaption(const std::string& caption) {
    WidgetOf<QLabel>(*this).setText(QString::fromStdString(caption));
}

std::string TLabel::Caption() const {
    return WidgetOf<QLabel>(*this).text().toStdString();
}

void TLabel::SetAlignment(TAlignment alignment) {
    Qt::Alignment flag = Qt::AlignLeft;
    if (alignment == TAlignment::RightJustify) {
        flag = Qt::AlignRight;
    } else if (alignment == TAlignment::Center) {
        flag = Qt::AlignHCenter;
    }
    // Qt replaces the horizontal and vertical alignment together, so the top flag must be given
    // again or the text would lose its place at the top.
    WidgetOf<QLabel>(*this).setAlignment(flag | Qt::AlignTop);
}

} // namespace platform
