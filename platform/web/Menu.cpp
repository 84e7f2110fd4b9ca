#include "platform/Menu.h"

#include "WebFormImpl.h"
#include "WebImpl.h"
#include "platform/Form.h"
#include "platform/Guard.h"

namespace platform {

class MainMenuImpl {
public:
    int bar = 0;
};

// An item of the menu bar opens its menu in the page; an item under it runs OnClick.
class MenuItemImpl : public MessageTarget {
public:
    MenuItemImpl(TMenuItem& item, int elementId, std::string itemCaption, bool onBar)
        : id(elementId), caption(std::move(itemCaption)), top(onBar), item_(item) {
        Listen(id, *this);
    }
    ~MenuItemImpl() override { StopListening(id); }

    void Handle(const page::Message& message) override {
        if (message.kind == "menu" && !top) {
            RunGuarded(item_.OnClick);
        }
    }

    const int id;
    const std::string caption;
    const bool top;

private:
    TMenuItem& item_;
};

TMainMenu::TMainMenu(TForm& form) : impl_(std::make_unique<MainMenuImpl>()) {
    impl_->bar = page::CreateMenuBar(WebImpl(form).id);
}

TMainMenu::~TMainMenu() = default;

TMenuItem::TMenuItem(TMainMenu& menu, const std::string& caption)
    : impl_(std::make_unique<MenuItemImpl>(*this, page::CreateMenuTop(menu.Impl().bar, caption),
                                           caption, true)) {}

TMenuItem::TMenuItem(TMenuItem& parent, const std::string& caption)
    : impl_(std::make_unique<MenuItemImpl>(*this, page::CreateMenuItem(parent.Impl().id, caption),
                                           caption, false)) {}

// The page's item stays with the form's menu bar; it no longer runs OnClick.
TMenuItem::~TMenuItem() = default;

void TMenuItem::Click() {
    if (!impl_->top) {
        RunGuarded(OnClick);
    }
}

std::string TMenuItem::Caption() const {
    return impl_->caption;
}

} // namespace platform
