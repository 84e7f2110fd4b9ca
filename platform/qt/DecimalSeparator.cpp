/*
 * Reduces the system locale's decimal symbol to one printable ASCII character: "," stays a comma,
 * while an empty symbol, a space or U+066B becomes a full stop.
 */
#include "DecimalSeparator.h"

#include <QLocale>

namespace platform {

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

char ReadDecimalSeparator() {
    return DecimalSeparatorFrom(QLocale::system().decimalPoint().toStdU16String());
}

} // namespace platform
