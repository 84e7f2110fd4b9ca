#include "OpenDisplay.h"

#include <QApplication>
#include <QByteArray>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace platform {

namespace {

// What Qt says while it looks for a platform that starts, as its own handler would print it:
// shown only once one has started, so that a run without a display says one thing.
std::vector<QString>* heldMessages = nullptr;
const char* programName = "";

std::string WhatIsMissing() {
    const QByteArray named = qgetenv("QT_QPA_PLATFORM");
    if (!named.isEmpty()) {
        return "no display could be opened: none of the platforms that QT_QPA_PLATFORM names (\"" +
               named.toStdString() + "\") could start";
    }
    std::string given;
    for (const char* variable : {"WAYLAND_DISPLAY", "DISPLAY"}) {
        if (const QByteArray value = qgetenv(variable); !value.isEmpty()) {
            given += std::string(given.empty() ? " (" : ", ") + variable + "=\"" +
                     value.toStdString() + "\"";
        }
    }
    if (!given.empty()) {
        return "no display could be opened" + given +
               "): set DISPLAY or WAYLAND_DISPLAY to a display that runs, or start the program "
               "from a desktop session";
    }
    return "no display could be opened: set DISPLAY or WAYLAND_DISPLAY, or start the program "
           "from a desktop session";
}

// Qt ends in abort() when no platform starts; the program ends with one line and status 1.
void HoldOrExit(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "%s: %s\n", programName, WhatIsMissing().c_str());
        std::fflush(stderr);
        std::_Exit(1);
    }
    heldMessages->push_back(qFormatLogMessage(type, context, message));
}

} // namespace

std::unique_ptr<QApplication> OpenDisplay(int& argc, char** argv) {
    std::vector<QString> held;
    heldMessages = &held;
    programName = argv[0];
    const QtMessageHandler previous = qInstallMessageHandler(HoldOrExit);
    auto application = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(previous);
    heldMessages = nullptr;
    for (const QString& message : held) {
        std::fprintf(stderr, "%s\n", qPrintable(message));
    }
    return application;
}

} // namespace platform
