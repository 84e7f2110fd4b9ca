#include "report.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace leontief::cli {
namespace {

using Names = std::vector<std::string>;
using Rows = std::vector<std::vector<std::string>>;

GrossOutputFigures Calculate(const Rows& rows, char separator = '.') {
    return CalculateGrossOutputFigures(
        static_cast<int>(rows.size()),
        [&rows](int column, int row) {
            return rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
        },
        separator);
}

std::string JsonString(const std::string& text) {
    std::string json;
    AppendJsonString(json, text);
    return json;
}

// Every control character below 0x20 as \u00xx, the quote and the backslash after a backslash,
// and every other byte as it stands (DEL and UTF-8 letters too), wherever in the text they are.
TEST(JsonString, EscapesWhatJsonAsksAndNothingElse) {
    static const char kHex[] = "0123456789abcdef";
    for (int c = 0; c < 0x20; ++c) {
        const std::string expected = std::string("\"a\\u00") + kHex[c >> 4] + kHex[c & 15] + "b\"";
        EXPECT_EQ(JsonString(std::string("a") + static_cast<char>(c) + "b"), expected) << c;
    }
    const struct {
        std::string text, json;
    } cases[] = {
        {"", "\"\""},
        {"Сельское хозяйство", "\"Сельское хозяйство\""},
        {"\"", "\"\\\"\""},
        {"a\\b", "\"a\\\\b\""},
        {"\x7f \xf0\x9f\x8c\xbe", "\"\x7f \xf0\x9f\x8c\xbe\""},
        // An escape after plain letters, and letters after it.
        {"Пром\t\"тяж\"\n", "\"Пром\\u0009\\\"тяж\\\"\\u000a\""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(JsonString(c.text), c.json) << c.text;
    }
}

// A decimal separator that JSON escapes is escaped in every number text.
TEST(JsonLine, NumberTextsWithAQuoteOrBackslashSeparatorAreEscaped) {
    for (const char separator : {'"', '\\'}) {
        const std::string sep(1, separator);
        const GrossOutputFigures f = Calculate(
            {{"0" + sep + "2", "0" + sep + "3", "100"}, {"0" + sep + "1", "0" + sep + "4", "200"}},
            separator);
        std::string json;
        AppendJsonLine(json, f, BalanceOf(f), {}, separator);
        const std::string escaped = "\\" + sep;
        EXPECT_NE(json.find("\"gross_output\":[\"266" + escaped + "666666666667\""),
                  std::string::npos)
            << json;
        EXPECT_NE(json.find("\"full_costs\":[[\"1" + escaped + "33333333333333\""),
                  std::string::npos)
            << json;
        EXPECT_NE(json.find("\"flows\":[[\"53" + escaped + "3333333333333\""), std::string::npos)
            << json;
    }
}

// The texts are appended to what the caller keeps, and a thread's kept room, refilled by a
// larger table with longer names and an overflow, leaves nothing in the
// texts of a smaller table after it.
TEST(ReportTexts, AppendedAndTheSameAfterALargerTable) {
    const Rows small = {{"0.2", "0.3", "100"}, {"0.1", "0.4", "200"}};
    // X = (1E300, 1E290, about 1.4E299): the flow 1E10 * X_0 is beyond a double.
    const Rows large = {
        {"0", "0", "0", "1E300"}, {"1E10", "-1E20", "0", "0"}, {"0.123456789", "0.2", "0.3", "-5"}};
    const Names smallNames{"A", "B"};
    const Names largeNames{"Промышленность тяжёлая", "Сельское \"хозяйство\"", "Транспорт"};
    const auto texts = [](const Rows& rows, const Names& names) {
        const GrossOutputFigures f = Calculate(rows);
        const Balance b = BalanceOf(f);
        std::string report = "before\n", json = "before\n";
        AppendReport(report, f, b, names, '.');
        AppendJsonLine(json, f, b, names, '.');
        return std::vector<std::string>{report, json};
    };
    const std::vector<std::string> first = texts(small, smallNames);
    EXPECT_EQ(first[0].rfind("before\nМатрица полных затрат S = (E − A)⁻¹:\nОтрасль ", 0), 0u);
    EXPECT_EQ(first[1].rfind("before\n{\"names\":[\"A\",\"B\"],\"gross_output\":", 0), 0u);
    const std::vector<std::string> larger = texts(large, largeNames);
    EXPECT_NE(larger[0].find("переполнение"), std::string::npos);
    EXPECT_NE(larger[1].find("\"overflowed\":[\"flows\""), std::string::npos);
    EXPECT_EQ(texts(small, smallNames), first);
}

} // namespace
} // namespace leontief::cli
