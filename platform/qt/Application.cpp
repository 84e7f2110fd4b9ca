#include "platform/Application.h"

#include "ApplicationImpl.h"
#include "FormImpl.h"
#include "ModalFront.h"
#include "OpenDisplay.h"
#include "platform/ErrorReport.h"
#include "platform/Guard.h"

#include <QApplication>
#include <QEvent>
#include <QImageReader>
#include <QPixmap>
#include <QTimer>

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
    explicit LocaleWatcher(ApplicationImpl& application) : application_(application) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::LocaleChange && watched == QCoreApplication::instance()) {
            application_.decimalSeparator = application_.readDecimalSeparator();
        }
        return false;
    }

private:
    ApplicationImpl& application_;
};

template <class T> void Erase(std::vector<T>& items, const T& item) {
    items.erase(std::remove(items.begin(), items.end(), item), items.end());
}

FormImpl* WindowOf(const TForm& form) {
    return &form.Impl();
}

} // namespace

ApplicationImpl::ApplicationImpl(DecimalSeparatorSource readSeparator)
    : readDecimalSeparator(std::move(readSeparator)) {
    if (QApplication::instance() == nullptr) {
        ownQApplication = OpenDisplay(qtArgc, qtArgv);
    }
    // Only closing the main window ends the run; hiding the last window does not.
    QApplication::setQuitOnLastWindowClosed(false);
    localeWatcher = std::make_unique<LocaleWatcher>(*this);
    QCoreApplication::instance()->installEventFilter(localeWatcher.get());
    decimalSeparator = readDecimalSeparator();
    modalFrontKeeper = KeepModalBoxesInFront();
}

ApplicationImpl::~ApplicationImpl() {
    modalFrontKeeper.reset();
    QCoreApplication::instance()->removeEventFilter(localeWatcher.get());
}

void ApplicationImpl::FormBroughtToFront(TForm& form) {
    const Window window = WindowOf(form);
    Erase(frontToBack_, window);
    frontToBack_.insert(frontToBack_.begin(), window);
    if (Window restored = std::exchange(activeAfterRestore_, nullptr);
        restored != nullptr && restored != window) {
        ActivateLater(restored);
    }
}

void ApplicationImpl::ActivateTopmostFormBut(const TForm& form) {
    for (const Window& other : frontToBack_) {
        if (other != nullptr && other != WindowOf(form) && other->shown) {
            other->activateWindow();
            return;
        }
    }
}

void ApplicationImpl::FormMinimisedChanged(TForm& form, bool minimised) {
    if (minimised) {
        // Read before the window manager hands the focus on to another window.
        for (const OwnedForm& owned : forms) {
            if (WindowOf(*owned.form)->isActiveWindow()) {
                activeAtMinimise_ = WindowOf(*owned.form);
            }
        }
    } else {
        ActivateAfterRestore();
    }
    // The main window stands for the whole program: its windows go and come back with it.
    if (&form != mainForm) {
        return;
    }
    if (minimised) {
        minimisedWithMain_.clear();
        for (const OwnedForm& owned : forms) {
            FormImpl* window = WindowOf(*owned.form);
            if (owned.form.get() != &form && window->shown && !window->isMinimized()) {
                minimisedWithMain_.push_back(window);
                window->setWindowState(window->windowState() | Qt::WindowMinimized);
            }
        }
    } else {
        for (const Window& other : minimisedWithMain_) {
            if (other != nullptr) {
                other->setWindowState(other->windowState() & ~Qt::WindowMinimized);
            }
        }
        minimisedWithMain_.clear();
    }
}

// The window manager activates the window it restores, at once or a little later: the one that
// was active before the minimise takes the activation back now and, once more, from the next
// activation of another window.
void ApplicationImpl::ActivateAfterRestore() {
    activeAfterRestore_ = std::exchange(activeAtMinimise_, nullptr);
    if (activeAfterRestore_ != nullptr) {
        ActivateLater(activeAfterRestore_);
    }
}

void ApplicationImpl::ActivateLater(const Window& window) {
    QTimer::singleShot(0, window, [window] {
        if (window != nullptr && window->isVisible() && !window->isMinimized() &&
            !window->isActiveWindow()) {
            window->raise();
            window->activateWindow();
        }
    });
}

TApplication::TApplication(DecimalSeparatorSource readDecimalSeparator)
    : impl_(std::make_unique<ApplicationImpl>(std::move(readDecimalSeparator))) {
    Application = this;
}

TApplication::~TApplication() {
    DestroyForms();
    Application = nullptr;
}

// Every picture of the icon file, read as what it is: a file name alone would make Qt look the
// type up in the MIME database and load every picture plugin to ask it, at start-up.
void TApplication::Initialize() {
    QImageReader reader(QStringLiteral(":/MAINICON"), "ico");
    reader.setAutoDetectImageFormat(false);
    if (!reader.canRead()) {
        return;
    }
    QIcon icon;
    for (int image = 0; image < reader.imageCount() && reader.jumpToImage(image); ++image) {
        icon.addPixmap(QPixmap::fromImage(reader.read()));
    }
    impl_->icon = icon;
    QApplication::setWindowIcon(icon);
}

void TApplication::SetTitle(const std::string& title) {
    impl_->title = title;
    QCoreApplication::setApplicationName(QString::fromStdString(title));
}

const std::string& TApplication::Title() const {
    return impl_->title;
}

TIcon TApplication::Icon() const {
    return IconFrom(impl_->icon);
}

void TApplication::Adopt(std::unique_ptr<TForm> form, std::function<void()> clearReference) {
    TForm& created = *form;
    impl_->forms.push_back({std::move(form), std::move(clearReference)});
    Created(created);
    if (impl_->mainForm == nullptr) {
        impl_->mainForm = &created;
    }
}

void TApplication::Created(TForm& form) {
    RunGuarded(form.OnCreate);
}

TForm* TApplication::MainForm() const {
    return impl_->mainForm;
}

void TApplication::ProcessMessages() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void TApplication::HandleMessage() {
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

void TApplication::Run() {
    if (impl_->mainForm != nullptr) {
        impl_->mainForm->Show();
    }
    if (!impl_->terminated) {
        QCoreApplication::exec();
    }
}

void TApplication::Terminate() {
    impl_->terminated = true;
    QCoreApplication::exit(0);
}

bool TApplication::Terminated() const {
    return impl_->terminated;
}

void TApplication::ShowException(const std::string& message) {
    ShowErrorReport(impl_->title, message);
}

char TApplication::DecimalSeparator() const {
    return impl_->decimalSeparator;
}

void TApplication::DestroyForms() {
    impl_->mainForm = nullptr;
    while (!impl_->forms.empty()) {
        ApplicationImpl::OwnedForm last = std::move(impl_->forms.back());
        impl_->forms.pop_back();
        if (last.clearReference) {
            last.clearReference();
        }
    }
    impl_->terminated = false;
}

} // namespace platform
