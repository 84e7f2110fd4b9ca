// The Qt side of the application: the QApplication, the program's icon and the regional
// settings' decimal separator. Private to the layer.
#pragma once

#include "FormRules.h"

#include <QIcon>
#include <QObject>

#include <memory>

class QApplication;

namespace platform {

class QtApplicationImpl : public ApplicationImpl {
public:
    explicit QtApplicationImpl(DecimalSeparatorSource readDecimalSeparator);
    ~QtApplicationImpl() override;

    void Later(std::function<void()> action) override;
    void RunMessages() override;
    void EndRun() override;

    std::unique_ptr<QApplication> ownQApplication;
    DecimalSeparatorSource readDecimalSeparator;
    std::unique_ptr<QObject> localeWatcher;
    std::unique_ptr<QObject> modalFrontKeeper;
    QIcon icon;
};

inline QtApplicationImpl& QtImpl(const TApplication& application) {
    return static_cast<QtApplicationImpl&>(application.Impl());
}

} // namespace platform
