// The layer's text rules that need no window system: the error report's full stop and the
// decimal separator taken from the regional decimal symbol.
#include "../platform/TextRuleCases.h"
#include "platform/DecimalSeparator.h"
#include "platform/ErrorReport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ErrorReportText, AFullStopFollowsALastCharacterAboveIt) {
    for (const auto& report : text_rule_cases::kReports) {
        EXPECT_EQ(platform::ErrorReportText(report.message), report.shown) << report.name;
    }
    // The lead byte of a long Cyrillic text's last letter counts as the letter does.
    const std::string longText(100, 'x');
    EXPECT_EQ(platform::ErrorReportText(longText + "Ж"), longText + "Ж.");
}

TEST(DecimalSeparatorFrom, TheFirstPrintableAsciiCharacterOfTheRegionalSymbol) {
    for (const auto& separator : text_rule_cases::kSeparators) {
        EXPECT_EQ(platform::DecimalSeparatorFrom(separator.symbol), separator.separator)
            << separator.name;
    }
}

} // namespace
