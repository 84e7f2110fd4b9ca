// The Qt side of a form: the top-level widget, its client area and the Qt events the form's
// rules depend on. Private to the layer.
#pragma once

#include <QWidget>

class QMenuBar;

namespace platform {

class TForm;

class FormWindow : public QWidget {
public:
    explicit FormWindow(TForm& form);

    QWidget* ClientArea() const { return client_; }
    void SetMenuBar(QMenuBar* menuBar);

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    TForm& form_;
    QWidget* client_;
};

} // namespace platform
