#include "RichEdit.h"

#include "Impl.h"

#include <QPlainTextEdit>

namespace platform {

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
