// The Qt side of the application: the QApplication, the forms it owns, and the order and
// minimised state of the program's windows that the activation rules follow. Private to the
// layer.
#pragma once

#include "platform/Application.h"

#include <QIcon>
#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QApplication;

namespace platform {

class FormImpl;

class ApplicationImpl {
public:
    explicit ApplicationImpl(DecimalSeparatorSource readDecimalSeparator);
    ~ApplicationImpl();

    void FormBroughtToFront(TForm& form);
    void ActivateTopmostFormBut(const TForm& form);
    void FormMinimisedChanged(TForm& form, bool minimised);

    struct OwnedForm {
        std::unique_ptr<TForm> form;
        std::function<void()> clearReference;
    };

    std::unique_ptr<QApplication> ownQApplication;
    DecimalSeparatorSource readDecimalSeparator;
    std::unique_ptr<QObject> localeWatcher;
    std::unique_ptr<QObject> modalFrontKeeper;
    std::string title;
    QIcon icon;
    std::vector<OwnedForm> forms;
    TForm* mainForm = nullptr;
    bool terminated = false;
    char decimalSeparator = '.';

private:
    // Windows by their widgets, so that a form destroyed meanwhile (the splash window, by the
    // start-up that owns it) drops out by itself.
    using Window = QPointer<FormImpl>;

    void ActivateAfterRestore();
    static void ActivateLater(const Window& window);

    std::vector<Window> frontToBack_;
    std::vector<Window> minimisedWithMain_;
    Window activeAtMinimise_;
    Window activeAfterRestore_;
};

} // namespace platform
