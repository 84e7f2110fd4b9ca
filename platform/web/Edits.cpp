#include "WebImpl.h"
#include "platform/Edit.h"
#include "platform/RichEdit.h"

namespace platform {

TEdit::TEdit(TWinControl& parent)
    : TControl(std::make_unique<ControlImpl>(page::CreateControl("edit", parent.Container().id))) {
    SetColor(clWindow);
}

std::string TEdit::Text() const {
    return page::Value(Impl().id);
}

void TEdit::SetText(const std::string& text) {
    page::SetValue(Impl().id, text);
}

// A read-only text area: it scrolls, selects and copies; its tab stops come from the page's
// style, every 48 pixels.
TRichEdit::TRichEdit(TWinControl& parent)
    : TControl(std::make_unique<ControlImpl>(page::CreateControl("rich", parent.Container().id))) {}

void TRichEdit::SetText(const std::string& text) {
    page::SetValue(Impl().id, text);
}

std::string TRichEdit::Text() const {
    return page::Value(Impl().id);
}

} // namespace platform
