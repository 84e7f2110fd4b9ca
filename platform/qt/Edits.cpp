#include "Impl.h"
#include "platform/Edit.h"
#include "platform/RichEdit.h"

#include <QLineEdit>
#include <QPlainTextEdit>

#include <limits>

namespace platform {

TEdit::TEdit(TWinControl& parent)
    : TControl(std::make_unique<ControlImpl>(new QLineEdit(&parent.Container()))) {
    // Qt's own limit would cut long names at 32767 characters.
    WidgetOf<QLineEdit>(*this).setMaxLength(std::numeric_limits<int>::max());
    SetColor(clWindow);
}

std::string TEdit::Text() const {
    return WidgetOf<QLineEdit>(*this).text().toStdString();
}

void TEdit::SetText(const std::string& text) {
    WidgetOf<QLineEdit>(*this).setText(QString::fromStdString(text));
}

namespace {

// Half an inch at 96 pixels per inch, as a rich-text view places them: eight average
// characters of its usual font. Not taken from the font in use, whose fallback may be wider
// and would push the columns of a tab-laid block past the right edge.
constexpr qreal kTabStopDistance = 48;

class RichEditWidget : public QPlainTextEdit {
public:
    explicit RichEditWidget(QWidget* parent) : QPlainTextEdit(parent) {
        setReadOnly(true);
        // Read-only alone would drop keyboard selection; copying by keys stays possible.
        setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setLineWrapMode(QPlainTextEdit::WidgetWidth);
        setFocusPolicy(Qt::StrongFocus);
        setTabStopDistance(kTabStopDistance);
    }
};

} // namespace

TRichEdit::TRichEdit(TWinControl& parent)
    : TControl(std::make_unique<ControlImpl>(new RichEditWidget(&parent.Container()))) {}

void TRichEdit::SetText(const std::string& text) {
    WidgetOf<RichEditWidget>(*this).setPlainText(QString::fromStdString(text));
}

std::string TRichEdit::Text() const {
    return WidgetOf<RichEditWidget>(*this).toPlainText().toStdString();
}

} // namespace platform
