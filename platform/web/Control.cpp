/*
 * Keeps the table that leads a page message to its object, and carries the state of controls over
 * to their page elements. Listen enters an object under its element's id, Deliver looks that id up
 * and calls the object's Handle, and the ControlImpl destructor takes the entry out before it
 * removes the element. The Apply methods push the stored values to the page, with CssColor and
 * CssFont turning colours and fonts into CSS text.
 */
#include "platform/Control.h"

#include "WebImpl.h"

#include <cstdio>
#include <unordered_map>

namespace platform {

namespace {

// Built at the first call, so it exists however early a control is made. The pointers are not
// owned: a target must stop listening before it dies.
std::unordered_map<int, MessageTarget*>& Targets() {
    static std::unordered_map<int, MessageTarget*> targets;
    return targets;
}

} // namespace

void Listen(int id, MessageTarget& target) {
    Targets()[id] = &target;
}

void StopListening(int id) {
    Targets().erase(id);
}

// Called by the application's message loop.
void Deliver(const page::Message& message);

void Deliver(const page::Message& message) {
    // A message still queued for an element whose object has gone finds no entry and is dropped.
    const auto found = Targets().find(message.target);
    if (found != Targets().end()) {
        found->second->Handle(message);
    }
}

ControlImpl::~ControlImpl() {
    *alive = false;
    StopListening(id);
    page::Remove(id);
}

// The system colours as the Linux program's desktop shows them.
std::string CssColor(TColor color) {
    if (IsSystemColor(color)) {
        switch (color) {
        case clWindow:
            return "#ffffff";
        case clWindowText:
            return "#000000";
        default:
            return "#f0f0f0";
        }
    }
    char css[8];
    // The lowest byte is red: 0x00FF8000 gives red 00, green 80 and blue ff, so "#0080ff", which
    // with its terminator fills the eight characters.
    std::snprintf(css, sizeof css, "#%02x%02x%02x", color & 0xFFu, color >> 8 & 0xFFu,
                  color >> 16 & 0xFFu);
    return css;
}

// The Windows families first, then the metric twins the Linux program uses, which the page
// ships as web fonts.
std::string CssFont(const TFont& font) {
    std::string families;
    if (font.Name == "Times New Roman") {
        families = "'Times New Roman', 'Liberation Serif', serif";
    } else if (font.Name == "Arial") {
        families = "Arial, 'Liberation Sans', sans-serif";
    } else if (font.Name == "MS Sans Serif") {
        families = "'MS Sans Serif', 'Microsoft Sans Serif', 'Liberation Sans', sans-serif";
    } else {
        families = "'" + font.Name + "', sans-serif";
    }
    // CSS wants weight, size and family in this order: a bold Arial of height 16 begins "bold 16px
    // Arial".
    return std::string(font.Bold ? "bold " : "") + std::to_string(font.Height) + "px " + families;
}

void ControlImpl::ApplyBounds() {
    page::SetBounds(id, left, top, width, height);
}

void ControlImpl::ApplyColor() {
    page::SetColour(id, CssColor(color));
}

void ControlImpl::ApplyFont() {
    page::SetFont(id, CssFont(font), CssColor(font.Color));
}

void ControlImpl::ApplyName() {
    page::SetAttribute(id, "data-name", name);
}

ControlState& StateOf(const TControl& control) {
    return control.Impl();
}

TControl::TControl(std::unique_ptr<ControlImpl> impl) : impl_(std::move(impl)) {}

TControl::~TControl() = default;

bool TControl::Visible() const {
    return impl_->visible;
}

void TControl::SetVisible(bool visible) {
    impl_->visible = visible;
    page::SetVisible(impl_->id, visible);
}

void TControl::SetAccessibleName(const std::string& name) {
    page::SetAttribute(impl_->id, "aria-label", name);
}

void TControl::SetParent(TWinControl& parent) {
    page::Reparent(impl_->id, parent.Container().id);
}

void TControl::SetFocus() {
    page::Focus(impl_->id);
}

bool TControl::Focused() const {
    return page::Focused(impl_->id);
}

// Links neighbours pairwise: for A, B, C it puts B after A, then C after B. A list of one or none
// changes nothing.
void SetTabOrder(std::initializer_list<const TControl*> controls) {
    const TControl* previous = nullptr;
    for (const TControl* control : controls) {
        if (previous != nullptr) {
            page::TabAfter(previous->Impl().id, control->Impl().id);
        }
        previous = control;
    }
}

} // namespace platform
