#include "Menu.h"

#include "Form.h"
#include "FormWindow.h"
#include "Guard.h"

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
TMainMenu::TMainMenu(TForm& form) : menuBar_(new QMenuBar(form.Handle())) {
    menuBar_->setFont(QApplication::font("QMenuBar"));
    static_cast<FormWindow*>(form.Handle())->SetMenuBar(menuBar_);
}

TMenuItem::TMenuItem(TMainMenu& menu, const std::string& caption)
    : submenu_(menu.Handle()->addMenu(MenuText(caption))), action_(submenu_->menuAction()) {
    submenu_->setFont(QApplication::font("QMenu"));
}

TMenuItem::TMenuItem(TMenuItem& parent, const std::string& caption) {
    if (parent.submenu_ == nullptr) {
        return;
    }
    action_ = parent.submenu_->addAction(MenuText(caption));
    QObject::connect(action_, &QAction::triggered, [this] { RunGuarded(OnClick); });
}

void TMenuItem::Click() {
    if (submenu_ == nullptr && action_ != nullptr) {
        action_->trigger();
    }
}

std::string TMenuItem::Caption() const {
    return action_ != nullptr
               ? action_->text().replace(QLatin1String("&&"), QLatin1String("&")).toStdString()
               : std::string();
}

} // namespace platform
