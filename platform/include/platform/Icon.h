// The program icon, as the application loads it and the About box and the message boxes show
// it. A value: copies share one icon. An icon of no picture is null.
#pragma once

#include <memory>
#include <utility>

namespace platform {

// The implementation's own side of an icon.
class IconImpl;

class TIcon {
public:
    TIcon() = default;
    explicit TIcon(std::shared_ptr<const IconImpl> impl) : impl_(std::move(impl)) {}

    bool IsNull() const { return impl_ == nullptr; }
    const IconImpl* Impl() const { return impl_.get(); }

private:
    std::shared_ptr<const IconImpl> impl_;
};

} // namespace platform
