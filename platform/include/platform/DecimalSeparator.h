// The decimal separator of the user's regional settings, as the number texts take it.
#pragma once

#include <functional>
#include <string>

namespace platform {

// The first character of the regional decimal symbol, or '.' when the symbol is empty or its
// first character is not a printable ASCII character (the number texts work in single bytes).
//   u"," -> ','   u"." -> '.'   u"" -> '.'   u"٫" (Arabic) -> '.'
char DecimalSeparatorFrom(const std::u16string& decimalSymbol);

// Read from the user's regional settings now.
char ReadDecimalSeparator();

// Where the application reads the separator, at start-up and again whenever the regional
// settings change: ReadDecimalSeparator, or a stand-in that plays the user's settings.
using DecimalSeparatorSource = std::function<char()>;

} // namespace platform
