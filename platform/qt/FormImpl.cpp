#include "FormImpl.h"

#include "ApplicationImpl.h"
#include "platform/Application.h"
#include "platform/Form.h"

#include <QCloseEvent>
#include <QMenuBar>
#include <QVBoxLayout>

namespace platform {

FormImpl::FormImpl(TForm& form) : form_(form), client_(new ContainerImpl(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The client size is fixed, and the window takes exactly its client area and menu bar.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(client_);
}

void FormImpl::SetMenuBar(QMenuBar* menuBar) {
    layout()->setMenuBar(menuBar);
}

void FormImpl::closeEvent(QCloseEvent* event) {
    // The window system asks; the form decides, and Qt itself never closes a form.
    event->ignore();
    form_.Close();
}

void FormImpl::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        Application->Impl().FormBroughtToFront(form_);
    } else if (event->type() == QEvent::WindowStateChange) {
        const auto* change = static_cast<QWindowStateChangeEvent*>(event);
        const bool wasMinimised = change->oldState().testFlag(Qt::WindowMinimized);
        const bool isMinimised = windowState().testFlag(Qt::WindowMinimized);
        if (isMinimised != wasMinimised) {
            Application->Impl().FormMinimisedChanged(form_, isMinimised);
        }
    }
    QWidget::changeEvent(event);
}

} // namespace platform
