// The web sides of the vocabulary's objects: each is one DOM element of the page, known by its
// id, with the designed values kept here so they read back without asking the page. Private to
// the layer.
#pragma once

#include "ControlState.h"
#include "Page.h"
#include "platform/Color.h"
#include "platform/Control.h"
#include "platform/Font.h"
#include "platform/Icon.h"

#include <memory>
#include <string>

namespace platform {

class TForm;

// Whatever the page's messages are for: a form, a control, a menu item, a timer.
class MessageTarget {
public:
    virtual ~MessageTarget() = default;
    virtual void Handle(const page::Message& message) = 0;
};

// The target gets the messages for the page element `id` until it stops listening.
void Listen(int id, MessageTarget& target);
void StopListening(int id);

class ControlImpl : public ControlState {
public:
    explicit ControlImpl(int elementId) : id(elementId) {}
    ~ControlImpl() override;

    void ApplyBounds() override;
    void ApplyColor() override;
    void ApplyFont() override;
    void ApplyName() override;

    const int id;
    bool visible = true;
    // Cleared when the control goes, so a handler that destroyed it stops where it is.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

// A form's client area or a panel: the page element that holds the controls on it.
class ContainerImpl {
public:
    explicit ContainerImpl(int elementId) : id(elementId) {}
    const int id;
};

class IconImpl {
public:
    std::string source;
};

// The page's CSS for a designed colour and font.
std::string CssColor(TColor color);
std::string CssFont(const TFont& font);

template <class Impl> Impl& ImplOf(const TControl& control) {
    return static_cast<Impl&>(control.Impl());
}

} // namespace platform
