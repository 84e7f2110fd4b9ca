#include "platform/Menu.h"

#include "Impl.h"
#include "QtFormImpl.h"
#include "platform/Form.h"
#include "platform/Guard.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>

namespace platform {

namespace {

// An ampersand in a caption is a character, not a mnemonic marker.
QString MenuText(const std::string& caption) {
    return QString::fromStdString(caption).replace(QLatin1Char('&'), QLatin1String("&&"));
}

} // namespace

// The window's own font is for its controls; menus speak in the system's menu font.
TMainMenu::TMainMenu(TForm& form) : impl_(std::make_unique<MainMenuImpl>()) {
    impl_->bar = new QMenuBar(&QtImpl(form));
    impl_->bar->setFont(QApplication::font("QMenuBar"));
    QtImpl(form).SetMenuBar(impl_->bar);
}

TMainMenu::~TMainMenu() = default;

TMenuItem::TMenuItem(TMainMenu& menu, const std::string& caption)
    : impl_(std::make_unique<MenuItemImpl>()) {
    impl_->submenu = menu.Impl().bar->addMenu(MenuText(caption));
    impl_->action = impl_->submenu->menuAction();
    impl_->submenu->setFont(QApplication::font("QMenu"));
}

TMenuItem::TMenuItem(TMenuItem& parent, const std::string& caption)
    : impl_(std::make_unique<MenuItemImpl>()) {
    if (parent.impl_->submenu == nullptr) {
        return;
    }
    impl_->action = parent.impl_->submenu->addAction(MenuText(caption));
    QObject::connect(impl_->action, &QAction::triggered, impl_->action,
                     [this] { RunGuarded(OnClick); });
}

// The action belongs to the window's menu and may outlive the item: it no longer runs OnClick.
TMenuItem::~TMenuItem() {
    if (impl_->action != nullptr) {
        QObject::disconnect(impl_->action, &QAction::triggered, impl_->action, nullptr);
    }
}

void TMenuItem::Click() {
    if (impl_->submenu == nullptr && impl_->action != nullptr) {
        impl_->action->trigger();
    }
}

std::string TMenuItem::Caption() const {
    return impl_->action != nullptr ? impl_->action->text()
                                          .replace(QLatin1String("&&"), QLatin1String("&"))
                                          .toStdString()
                                    : std::string();
}

} // namespace platform
