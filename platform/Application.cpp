/*
 * Runs the program's forms on top of QApplication: it owns them, picks the main one, drives the
 * event loop and decides which window is active. Forms enter through Adopt and leave through
 * FormDestroyed, which drops every pointer kept to them. Activations keep frontToBack_ in order,
 * most recent first. Minimising records the active form and, for the main form, the windows that
 * went down with it; restoring uses those records to bring them back.
 */
#include "Application.h"

#include "DecimalSeparator.h"
#include "ErrorReport.h"
#include "Guard.h"
#include "ModalFront.h"

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <utility>

namespace platform {

TApplication* Application = nullptr;

namespace {

// Qt keeps references to argc and argv for the life of the QApplication.
int qtArgc = 1;
char qtProgramName[] = "leontief";
char* qtArgv[] = {qtProgramName, nullptr};

class LocaleWatcher : public QObject {
public:
    explicit LocaleWatcher(std::function<void()> onChange) : onChange_(std::move(onChange)) {}

protected:
    // Widgets receive LocaleChange as well, so only the one sent to the application object counts.
    // Returning false lets every event travel on to its receiver.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::LocaleChange && watched == QCoreApplication::instance()) {
            onChange_();
        }
        return false;
    }

private:
    std::function<void()> onChange_;
};

// Does nothing when the item is absent, so callers need not check first.
template <class T> void Erase(std::vector<T>& items, const T& item) {
    items.erase(std::remove(items.begin(), items.end(), item), items.end());
}

} // namespace

TApplication::TApplication(DecimalSeparatorSource readDecimalSeparator)
    : readDecimalSeparator_(std::move(readDecimalSeparator)) {
    // The QApplication has to exist before the event filter is installed and before any form
    // builds a widget.
    if (QApplication::instance() == nullptr) {
        ownQApplication_ = std::make_unique<QApplication>(qtArgc, qtArgv);
    }
    // Only closing the main window ends the run; hiding the last window does not.
    QApplication::setQuitOnLastWindowClosed(false);
    localeWatcher_ = std::make_unique<LocaleWatcher>([this] { ReadDecimalSeparator(); });
    QCoreApplication::instance()->installEventFilter(localeWatcher_.get());
    ReadDecimalSeparator();
    modalFrontKeeper_ = KeepModalBoxesInFront();
    Application = this;
}

TApplication::~TApplication() {
    // The forms go while Application is still set and QApplication still lives. ownQApplication_
    // is declared before the other members, so it is destroyed after them.
    DestroyForms();
    modalFrontKeeper_.reset();
    QCoreApplication::instance()->removeEventFilter(localeWatcher_.get());
    Application = nullptr;
}

void TApplication::Initialize() {
    const QString iconResource = QStringLiteral(":/MAINICON");
    if (QFile::exists(iconResource)) {
        icon_ = QIcon(iconResource);
        QApplication::setWindowIcon(icon_);
    }
}

void TApplication::SetTitle(const std::string& title) {
    title_ = title;
    QCoreApplication::setApplicationName(QString::fromStdString(title));
}

void TApplication::Adopt(TForm& form, std::function<void()> clearReference, bool mayBecomeMain) {
    // The form is registered before its handler runs, so one destroyed from there on is found by
    // FormDestroyed. MainForm() is still null while the first form's OnCreate runs.
    forms_.push_back({&form, std::move(clearReference)});
    RunGuarded(form.OnCreate);
    if (mayBecomeMain && mainForm_ == nullptr) {
        mainForm_ = &form;
    }
}

void TApplication::ProcessMessages() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void TApplication::HandleMessage() {
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

void TApplication::Run() {
    if (mainForm_ != nullptr) {
        mainForm_->Show();
    }
    // QCoreApplication::exit has no effect before exec starts, so a Terminate called during
    // creation or Show is remembered in the flag and checked here.
    if (!terminated_) {
        QCoreApplication::exec();
    }
}

void TApplication::Terminate() {
    terminated_ = true;
    QCoreApplication::exit(0);
}

void TApplication::ShowException(const std::string& message) {
    ShowErrorReport(title_, message);
}

void TApplication::ReadDecimalSeparator() {
    decimalSeparator_ = readDecimalSeparator_();
}

void TApplication::DestroyForms() {
    while (!forms_.empty()) {
        // Nothing here removes the entry: the loop relies on the deletion reaching FormDestroyed,
        // which erases it. Taking the last entry afresh each time destroys the newest form first
        // and copes with a form that destroys others.
        delete forms_.back().form;
    }
    mainForm_ = nullptr;
    terminated_ = false;
}

void TApplication::FormDestroyed(TForm& form) {
    auto owned = std::find_if(forms_.begin(), forms_.end(),
                              [&form](const OwnedForm& item) { return item.form == &form; });
    if (owned != forms_.end()) {
        // Empty for forms from CreateOwnedForm, which have no program-wide reference to clear.
        if (owned->clearReference) {
            owned->clearReference();
        }
        forms_.erase(owned);
    }
    Erase(frontToBack_, &form);
    Erase(minimisedWithMain_, &form);
    if (activeAtMinimise_ == &form) {
        activeAtMinimise_ = nullptr;
    }
    if (activeAfterRestore_ == &form) {
        activeAfterRestore_ = nullptr;
    }
    if (mainForm_ == &form) {
        mainForm_ = nullptr;
    }
}

void TApplication::FormBroughtToFront(TForm& form) {
    // Moves the form to the front without duplicating it: with A, B, C in the list, bringing C
    // forward gives C, A, B.
    Erase(frontToBack_, &form);
    frontToBack_.insert(frontToBack_.begin(), &form);
    // The slot is emptied whichever form comes forward, so the restored form reclaims the
    // activation at most once and later switches by the user stand.
    if (TForm* restored = std::exchange(activeAfterRestore_, nullptr);
        restored != nullptr && restored != &form) {
        ActivateLater(*restored);
    }
}

void TApplication::ActivateTopmostFormBut(const TForm& form) {
    for (TForm* other : frontToBack_) {
        if (other != &form && other->Visible()) {
            other->Handle()->activateWindow();
            return;
        }
    }
}

void TApplication::FormMinimisedChanged(TForm& form, bool minimised) {
    if (minimised) {
        // Read before the window manager hands the focus on to another window.
        for (const OwnedForm& owned : forms_) {
            // When no form is active, the value recorded earlier stays.
            if (owned.form->Handle()->isActiveWindow()) {
                activeAtMinimise_ = owned.form;
            }
        }
    } else {
        ActivateAfterRestore();
    }
    // The main window stands for the whole program: its windows go and come back with it.
    if (&form != mainForm_) {
        return;
    }
    if (minimised) {
        minimisedWithMain_.clear();
        for (const OwnedForm& owned : forms_) {
            QWidget* window = owned.form->Handle();
            // Windows already minimised are not recorded, so one the user put away beforehand
            // stays minimised when the main window returns. Only the minimised flag is changed,
            // which keeps a maximised window maximised.
            if (owned.form != &form && owned.form->Visible() && !window->isMinimized()) {
                minimisedWithMain_.push_back(owned.form);
                window->setWindowState(window->windowState() | Qt::WindowMinimized);
            }
        }
    } else {
        for (TForm* other : minimisedWithMain_) {
            QWidget* window = other->Handle();
            window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
        }
        minimisedWithMain_.clear();
    }
}

// The window manager activates the window it restores, at once or a little later: the one that
// was active before the minimise takes the activation back now and, once more, from the next
// activation of another window.
void TApplication::ActivateAfterRestore() {
    activeAfterRestore_ = std::exchange(activeAtMinimise_, nullptr);
    if (activeAfterRestore_ != nullptr) {
        ActivateLater(*activeAfterRestore_);
    }
}

void TApplication::ActivateLater(TForm& form) {
    QPointer<QWidget> window = form.Handle();
    // Waits for the event loop, so that the window manager's own activation can come first. The
    // form may be closed, hidden or minimised by then, hence the QPointer and the fresh checks
    // when the timer fires.
    QTimer::singleShot(0, window, [window] {
        if (window != nullptr && window->isVisible() && !window->isMinimized() &&
            !window->isActiveWindow()) {
            window->raise();
            window->activateWindow();
        }
    });
}

} // namespace platform
