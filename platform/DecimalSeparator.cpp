/*
 * Reduces the system locale's decimal symbol to one char, with '.' as the fallback.
 */
#include "DecimalSeparator.h"

#include <QLocale>

namespace platform {

char DecimalSeparatorFrom(const QString& decimalSymbol) {
    if (decimalSymbol.isEmpty()) {
        return '.';
    }
    const char16_t first = decimalSymbol.front().unicode();
    // Only printable ASCII fits the char: U+066B, for one, gives '.'.
    if (first <= u' ' || first > u'~') {
        return '.';
    }
    return static_cast<char>(first);
}

char ReadDecimalSeparator() {
    return DecimalSeparatorFrom(QLocale::system().decimalPoint());
}

} // namespace platform
