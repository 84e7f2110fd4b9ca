/*
 * Builds a form's menu bar out of Win32 menu handles and leads a chosen command back to the item
 * it stands for. An item made on the bar gets a pop-up and no command number; an item made under
 * such an item gets a number and an entry in a map shared by the whole program. RunMenuCommand
 * looks the number up there and calls Click, which runs the item's handler. A parent has to be
 * built before its items, since each constructor appends to the parent's handle.
 */
#include "MenuImpl.h"
#include "SystemCall.h"

#include "Text.h"
#include "Win32FormImpl.h"
#include "platform/Form.h"
#include "platform/Guard.h"

#include <map>

namespace platform {

namespace {

std::map<UINT, TMenuItem*>& ItemsByCommand() {
    static std::map<UINT, TMenuItem*> items;
    return items;
}

// Numbers count up from 1000 and are not handed back when an item goes. That leaves 0 free to mean
// an item that was not entered in the map.
UINT NextCommand() {
    static UINT next = 1000;
    return next++;
}

// An ampersand in a caption is a character, not a mnemonic marker.
std::wstring MenuText(const std::string& caption) {
    std::wstring text;
    for (wchar_t c : Wide(caption)) {
        text += c;
        if (c == L'&') {
            text += L'&';
        }
    }
    return text;
}

} // namespace

bool RunMenuCommand(UINT command) {
    const auto found = ItemsByCommand().find(command);
    if (found == ItemsByCommand().end()) {
        return false;
    }
    found->second->Click();
    return true;
}

MainMenuImpl::~MainMenuImpl() {
    if (form != nullptr) {
        form->SetMenuBar(nullptr);
    }
    if (bar != nullptr) {
        DestroyMenu(bar);
    }
}

TMainMenu::TMainMenu(TForm& form) : impl_(std::make_unique<MainMenuImpl>()) {
    impl_->bar = Checked(CreateMenu(), "CreateMenu");
    impl_->form = &Win32Impl(form);
    impl_->form->SetMenuBar(impl_->bar);
}

TMainMenu::~TMainMenu() = default;

TMenuItem::TMenuItem(TMainMenu& menu, const std::string& caption)
    : impl_(std::make_unique<MenuItemImpl>()) {
    impl_->caption = caption;
    impl_->submenu = Checked(CreatePopupMenu(), "CreatePopupMenu");
    // Once appended, the pop-up is the bar's, destroyed with it.
    if (!AppendMenuW(menu.Impl().bar, MF_POPUP | MF_STRING,
                     reinterpret_cast<UINT_PTR>(impl_->submenu), MenuText(caption).c_str())) {
        // The error is read first, because DestroyMenu could overwrite it. The pop-up is on no bar
        // yet, so nothing else would destroy it.
        const DWORD error = GetLastError();
        DestroyMenu(impl_->submenu);
        throw SystemCallFailure("AppendMenuW", error);
    }
}

TMenuItem::TMenuItem(TMenuItem& parent, const std::string& caption)
    : impl_(std::make_unique<MenuItemImpl>()) {
    impl_->caption = caption;
    // A parent that is itself a plain item has no pop-up to append to: the new item keeps command
    // 0 and appears in no menu.
    if (parent.impl_->submenu == nullptr) {
        return;
    }
    impl_->command = NextCommand();
    Checked(
        AppendMenuW(parent.impl_->submenu, MF_STRING, impl_->command, MenuText(caption).c_str()),
        "AppendMenuW");
    ItemsByCommand()[impl_->command] = this;
}

TMenuItem::~TMenuItem() {
    if (impl_->command != 0) {
        ItemsByCommand().erase(impl_->command);
    }
}

void TMenuItem::Click() {
    if (impl_->submenu == nullptr) {
        // A copy, so that the handler may replace the item's handlers while it runs.
        const std::function<void()> onClick = OnClick;
        RunGuarded(onClick);
    }
}

std::string TMenuItem::Caption() const {
    return impl_->caption;
}

} // namespace platform
