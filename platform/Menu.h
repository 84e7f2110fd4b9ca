// A form's main menu: a menu bar above the client area, whose items open their sub-items or
// run OnClick, guarded. Captions are shown as given (no mnemonics, no shortcut keys), in the
// system's menu font whatever the window's own font.
#pragma once

#include <functional>
#include <string>

class QAction;
class QMenu;
class QMenuBar;

namespace platform {

class TForm;
class TMainMenu;

class TMenuItem {
public:
    // An item on the menu bar.
    TMenuItem(TMainMenu& menu, const std::string& caption);
    // An item under an item of the menu bar.
    TMenuItem(TMenuItem& parent, const std::string& caption);
    TMenuItem(const TMenuItem&) = delete;
    TMenuItem& operator=(const TMenuItem&) = delete;

    std::function<void()> OnClick;

    // Runs OnClick as choosing the item does.
    void Click();
    std::string Caption() const;

private:
    QMenu* submenu_ = nullptr;
    QAction* action_ = nullptr;
};

class TMainMenu {
public:
    explicit TMainMenu(TForm& form);
    TMainMenu(const TMainMenu&) = delete;
    TMainMenu& operator=(const TMainMenu&) = delete;

    QMenuBar* Handle() const { return menuBar_; }

private:
    QMenuBar* menuBar_;
};

} // namespace platform
