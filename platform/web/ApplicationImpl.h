// The web side of the application: the forms it owns and the run's state. Private to the layer.
#pragma once

#include "platform/Application.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class ApplicationImpl {
public:
    struct OwnedForm {
        std::unique_ptr<TForm> form;
        std::function<void()> clearReference;
    };

    DecimalSeparatorSource readDecimalSeparator;
    std::string title;
    bool hasIcon = false;
    std::vector<OwnedForm> forms;
    TForm* mainForm = nullptr;
    bool terminated = false;
    char decimalSeparator = '.';
};

} // namespace platform
