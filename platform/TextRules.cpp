// The layer's two text rules that do not depend on the toolkit, shared by both implementations.
#include "platform/DecimalSeparator.h"
#include "platform/ErrorReport.h"

namespace platform {

std::string ErrorReportText(const std::string& message) {
    // Compared as unsigned bytes, so the lead byte of a non-ASCII UTF-8 character counts as
    // above the full stop, as the character itself does.
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') {
        return message + '.';
    }
    return message;
}

char DecimalSeparatorFrom(const std::u16string& decimalSymbol) {
    if (decimalSymbol.empty()) {
        return '.';
    }
    const char16_t first = decimalSymbol.front();
    if (first <= u' ' || first > u'~') {
        return '.';
    }
    return static_cast<char>(first);
}

} // namespace platform
