// The Win32 side of a main menu: a menu bar of pop-up menus whose items carry command numbers
// that their form's window hands to RunMenuCommand. Private to the layer.
#pragma once

#include "platform/Menu.h"

#include <windows.h>

#include <string>

namespace platform {

class Win32FormImpl;

// The menu bar's one owner: it takes the bar off its form's window and destroys it, before
// the window goes (which would destroy a bar still on it).
class MainMenuImpl {
public:
    MainMenuImpl() = default;
    MainMenuImpl(const MainMenuImpl&) = delete;
    MainMenuImpl& operator=(const MainMenuImpl&) = delete;
    ~MainMenuImpl();

    HMENU bar = nullptr;
    Win32FormImpl* form = nullptr;
};

class MenuItemImpl {
public:
    HMENU submenu = nullptr; // items of the menu bar
    UINT command = 0;        // items under them
    std::string caption;
};

// Runs the handler of the item with this command number; false for no such item.
bool RunMenuCommand(UINT command);

} // namespace platform
