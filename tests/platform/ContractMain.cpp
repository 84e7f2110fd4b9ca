// One application object for the whole run, as the program has.
#include "platform/Application.h"

#include <QString>

#include <QtGlobal>

#include <gtest/gtest.h>

namespace {

// What the offscreen platform says it cannot do (raise a window, hand size hints to a window
// manager) is no fault of a test.
QtMessageHandler standard = nullptr;

void Quieter(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (!message.startsWith(QLatin1String("This plugin does not support"))) {
        standard(type, context, message);
    }
}

} // namespace

int main(int argc, char** argv) {
    standard = qInstallMessageHandler(Quieter);
    testing::InitGoogleTest(&argc, argv);
    platform::TApplication application;
    application.Initialize();
    return RUN_ALL_TESTS();
}
