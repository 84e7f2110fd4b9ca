/*
 * Calculates a two-sector example, turns it into CSV and checks the text in two ways: read back
 * through CsvTableReader, and compared character by character where quoting and line ends matter.
 */
#include "csv_output.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "csv_input.h"
#include "table_cells.h"
#include "text_encoding.h"

namespace leontief::cli {
namespace {

using Names = std::vector<std::string>;

// Each row holds a sector's coefficients and its final product Y. E − A has the determinant 0.8 *
// 0.6 − 0.3 * 0.1 = 0.45, so the inverse begins with 0.6 / 0.45 = 1.333, and the first gross
// output is 1.333 * 100 + 0.667 * 200 = 266.67.
GrossOutputFigures FirstExample() {
    const std::vector<std::vector<std::string>> rows = {{"0.2", "0.3", "100"},
                                                        {"0.1", "0.4", "200"}};
    return CalculateGrossOutputFigures(
        2,
        [&rows](int column, int row) {
            // The callback gets the column first, but rows is indexed by row first.
            return rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
        },
        '.');
}

// What the tool writes, read back by its own CSV input, as a spreadsheet would open it.
TEST(CsvOutput, ReadsBackAsTheSameTables) {
    const GrossOutputFigures f = FirstExample();
    const Names names{"Пром; тяж.", "Сельское \"хоз.\""};
    const std::string csv = kByteOrderMark + CsvTables(f, BalanceOf(f), names, ',');
    std::istringstream in(csv);
    StreamSource source(in);
    CsvTableReader reader(source, std::nullopt, std::nullopt);
    std::vector<Table> tables;
    for (Table table; reader.Next(table);) {
        tables.push_back(table);
    }
    ASSERT_EQ(tables.size(), 3u);
    EXPECT_EQ(reader.DecimalSeparator(), ',');
    EXPECT_EQ(CellsOf(tables[0]), (Rows{{"1,33333333333333", "0,666666666666667"},
                                        {"0,222222222222222", "1,77777777777778"}}));
    EXPECT_EQ(tables[0].Names(), names);
    // The gross output, beside the names.
    EXPECT_EQ(CellsOf(tables[2]), (Rows{{"266,666666666667"}, {"377,777777777778"}}));
    EXPECT_EQ(tables[2].Names(), names);
    // The balance: flows, Y and X, then the rows of the columns.
    EXPECT_EQ(CellsOf(tables[1]),
              (Rows{{"53,3333333333333", "113,333333333333", "100", "266,666666666667"},
                    {"26,6666666666667", "151,111111111111", "200", "377,777777777778"},
                    {"80", "264,444444444444"},
                    {"186,666666666667", "113,333333333333"},
                    {"266,666666666667", "377,777777777778", "300", "644,444444444444"}}));
    // The sectors' names are followed by the labels of the rows below them. In the first column,
    // 80 = 53.33 + 26.67 and 186.67 = 266.67 − 80.
    EXPECT_EQ(tables[1].Names(), (Names{names[0], names[1], "Промежуточное потребление",
                                        "Условно чистая продукция", "Валовый продукт X"}));
}

TEST(CsvOutput, LinesEndWithCrLfAndLabelsAreQuoted) {
    const GrossOutputFigures f = FirstExample();
    const std::string csv = CsvTables(f, BalanceOf(f), {}, '.');
    // No names are given, so the sectors are numbered. The cut at the first empty line leaves the
    // first table alone.
    EXPECT_EQ(csv.substr(0, csv.find("\r\n\r\n")),
              "\"S = (E − A)⁻¹\";\"1\";\"2\"\r\n\"1\";1.33333333333333;0.666666666666667\r\n"
              "\"2\";0.222222222222222;1.77777777777778");
    // The first LF must belong to the first CR LF, so no bare LF comes before it.
    EXPECT_EQ(csv.find('\n'), csv.find("\r\n") + 1);
    EXPECT_EQ(CsvMessage("a \"b\""), "\"a \"\"b\"\"\"\r\n");
}

} // namespace
} // namespace leontief::cli
