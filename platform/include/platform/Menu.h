// A form's main menu: a menu bar above the client area, whose items open their sub-items or
// run OnClick, guarded. Captions are shown as given (no mnemonics, no shortcut keys), in the
// system's menu font whatever the window's own font.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace platform {

class TForm;
// The implementation's own sides of a menu bar and of its items.
class MainMenuImpl;
class MenuItemImpl;

class TMainMenu;

class TMenuItem {
public:
    // An item on the menu bar.
    TMenuItem(TMainMenu& menu, const std::string& caption);
    // An item under an item of the menu bar.
    TMenuItem(TMenuItem& parent, const std::string& caption);
    TMenuItem(const TMenuItem&) = delete;
    TMenuItem& operator=(const TMenuItem&) = delete;
    ~TMenuItem();

    std::function<void()> OnClick;

    // Runs OnClick as choosing the item does.
    void Click();
    std::string Caption() const;

    MenuItemImpl& Impl() const { return *impl_; }

private:
    std::unique_ptr<MenuItemImpl> impl_;
};

class TMainMenu {
public:
    explicit TMainMenu(TForm& form);
    TMainMenu(const TMainMenu&) = delete;
    TMainMenu& operator=(const TMainMenu&) = delete;
    ~TMainMenu();

    MainMenuImpl& Impl() const { return *impl_; }

private:
    std::unique_ptr<MainMenuImpl> impl_;
};

} // namespace platform
