#include "Page.h"
#include "platform/DecimalSeparator.h"
#include "platform/ResourceText.h"

#include <cstddef>

// The texts compiled into the program: the program's resource table defines this; a program
// without resources has none.
extern "C" __attribute__((weak)) const char* leontief_resource(const char*, std::size_t*) {
    return nullptr;
}

namespace platform {

// The browser's language, as Intl formats numbers in it.
char ReadDecimalSeparator() {
    return DecimalSeparatorFrom(page::DecimalSymbol());
}

std::string ResourceText(const std::string& resource) {
    std::size_t size = 0;
    const char* data = leontief_resource(resource.c_str(), &size);
    return data == nullptr ? std::string() : std::string(data, size);
}

} // namespace platform
