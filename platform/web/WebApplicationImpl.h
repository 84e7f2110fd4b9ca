// The web side of the application: the page's message queue as the message loop, and what runs
// once the messages pending now are handled. Private to the layer.
#pragma once

#include "FormRules.h"

#include <functional>
#include <map>

namespace platform {

class WebApplicationImpl : public ApplicationImpl {
public:
    explicit WebApplicationImpl(DecimalSeparatorSource readSeparator);
    ~WebApplicationImpl() override;

    void Later(std::function<void()> action) override;
    void RunMessages() override;
    // The loop sees the end as soon as the handler that ended the run returns.
    void EndRun() override {}

    DecimalSeparatorSource readDecimalSeparator;
    bool hasIcon = false;
    std::map<int, std::function<void()>> later;
    int nextLater = 0;
};

inline WebApplicationImpl& WebImpl(const TApplication& application) {
    return static_cast<WebApplicationImpl&>(application.Impl());
}

} // namespace platform
