/*
 * Wraps a QIcon in a TIcon and unwraps it again; a null icon stays null both ways and gets no
 * IconImpl.
 */
#include "Impl.h"

namespace platform {

TIcon IconFrom(const QIcon& icon) {
    if (icon.isNull()) {
        return {};
    }
    auto impl = std::make_shared<IconImpl>();
    impl->icon = icon;
    return TIcon(std::move(impl));
}

QIcon ToQIcon(const TIcon& icon) {
    return icon.IsNull() ? QIcon() : icon.Impl()->icon;
}

} // namespace platform
