#include "platform/Application.h"

#include "LauncherIdentity.h"
#include "ModalFront.h"
#include "OpenDisplay.h"
#include "QtApplicationImpl.h"
#include "QtFormImpl.h"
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
    explicit LocaleWatcher(QtApplicationImpl& application) : application_(application) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::LocaleChange && watched == QCoreApplication::instance()) {
            application_.decimalSeparator = application_.readDecimalSeparator();
        }
        return false;
    }

private:
    QtApplicationImpl& application_;
};

} // namespace

QtApplicationImpl::QtApplicationImpl(DecimalSeparatorSource readSeparator)
    : readDecimalSeparator(std::move(readSeparator)) {
    if (QApplication::instance() == nullptr) {
        ownQApplication = OpenDisplay(qtArgc, qtArgv);
    }
    IdentifyWindowsWithLauncher();
    // Only closing the main window ends the run; hiding the last window does not.
    QApplication::setQuitOnLastWindowClosed(false);
    localeWatcher = std::make_unique<LocaleWatcher>(*this);
    QCoreApplication::instance()->installEventFilter(localeWatcher.get());
    decimalSeparator = readDecimalSeparator();
    modalFrontKeeper = KeepModalBoxesInFront();
}

QtApplicationImpl::~QtApplicationImpl() {
    modalFrontKeeper.reset();
    QCoreApplication::instance()->removeEventFilter(localeWatcher.get());
}

void QtApplicationImpl::Later(std::function<void()> action) {
    QTimer::singleShot(0, QCoreApplication::instance(), std::move(action));
}

void QtApplicationImpl::RunMessages() {
    QCoreApplication::exec();
}

void QtApplicationImpl::EndRun() {
    QCoreApplication::exit(0);
}

std::unique_ptr<ApplicationImpl> MakeApplicationImpl(DecimalSeparatorSource readSeparator) {
    return std::make_unique<QtApplicationImpl>(std::move(readSeparator));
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
    QtImpl(*this).icon = icon;
    QApplication::setWindowIcon(icon);
}

void TApplication::SetTitle(const std::string& title) {
    impl_->title = title;
    QCoreApplication::setApplicationName(QString::fromStdString(title));
}

TIcon TApplication::Icon() const {
    return IconFrom(QtImpl(*this).icon);
}

void TApplication::ProcessMessages() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void TApplication::HandleMessage() {
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

} // namespace platform
