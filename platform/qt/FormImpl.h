// The Qt side of a form: the top-level widget, its client area and the Qt events the form's
// rules depend on. Private to the layer.
#pragma once

#include "Impl.h"

#include <QWidget>

class QMenuBar;

namespace platform {

class TForm;

class FormImpl : public QWidget {
public:
    explicit FormImpl(TForm& form);

    ContainerImpl& ClientArea() const { return *client_; }
    void SetMenuBar(QMenuBar* menuBar);

    // Shown by the form's Show and not hidden since; placed on the desktop once.
    bool shown = false;
    bool placed = false;

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    TForm& form_;
    ContainerImpl* client_;
};

} // namespace platform
