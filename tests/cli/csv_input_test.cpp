#include "csv_input.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "table_cells.h"

namespace leontief::cli {
namespace {

using Names = std::vector<std::string>;

struct Read {
    std::vector<Table> tables;
    char decimalSeparator;
};

Read ReadAll(const std::string& text, std::optional<char> separator = std::nullopt,
             std::optional<char> decimalSeparator = std::nullopt) {
    std::istringstream in(text);
    StreamSource source(in);
    CsvTableReader reader(source, separator, decimalSeparator);
    Read read{{}, '?'};
    for (Table table; reader.Next(table);) {
        read.tables.push_back(table);
    }
    read.decimalSeparator = reader.DecimalSeparator().value_or('?');
    return read;
}

struct CsvCase {
    const char* name;
    std::string input;
    Rows cells;
    Names names;
    char decimalSeparator;
};

TEST(CsvInput, FieldsHeaderAndNames) {
    const CsvCase cases[] = {
        {"plain, comma-separated",
         "0.2,0.3,100\n0.1,0.4,200\n",
         {{"0.2", "0.3", "100"}, {"0.1", "0.4", "200"}},
         {},
         '.'},
        {"semicolons with decimal commas",
         "0,2;0,3;100\r\n0,1;0,4;200\r\n",
         {{"0,2", "0,3", "100"}, {"0,1", "0,4", "200"}},
         {},
         ','},
        // Without any decimal comma a ";" file keeps the point.
        {"semicolons with points",
         "0.2;0.3;100\n0.1;0.4;200\n",
         {{"0.2", "0.3", "100"}, {"0.1", "0.4", "200"}},
         {},
         '.'},
        {"header with a corner and name column",
         ";A;B;Y\nA;0,2;0,3;100\nB;0,1;0,4;200\n",
         {{"0,2", "0,3", "100"}, {"0,1", "0,4", "200"}},
         {"A", "B"},
         ','},
        {"header alone",
         "A,B,Y\n0.2,0.3,100\n0.1,0.4,200\n",
         {{"0.2", "0.3", "100"}, {"0.1", "0.4", "200"}},
         {"A", "B", "Y"},
         '.'},
        {"name column alone",
         "A,0.2,0.3,100\nB,0.1,0.4,200\n",
         {{"0.2", "0.3", "100"}, {"0.1", "0.4", "200"}},
         {"A", "B"},
         '.'},
        {"quoted separators, quotes and line breaks",
         "\"Heavy, light\",\"0.2\",0.3,100\n\"Say \"\"farm\"\"\nand fish\",0.1,0.4,200\n",
         {{"0.2", "0.3", "100"}, {"0.1", "0.4", "200"}},
         {"Heavy, light", "Say \"farm\"\nand fish"},
         '.'},
        // A ";" inside quotes does not make the file ";"-separated.
        {"separator found outside quotes only", "\"a;b\",0.5,1\n", {{"0.5", "1"}}, {"a;b"}, '.'},
        // A bad number among numbers is the calculation's input error, not a header.
        {"a typo stays a data cell",
         "0.2,0.3x,100\n0.1,0.4,200\n",
         {{"0.2", "0.3x", "100"}, {"0.1", "0.4", "200"}},
         {},
         '.'},
        {"an open quote runs to the end", "1,\"2\n3", {{"1", "2\n3"}}, {}, '.'},
    };
    for (const CsvCase& c : cases) {
        const Read read = ReadAll(c.input);
        ASSERT_EQ(read.tables.size(), 1u) << c.name;
        EXPECT_EQ(CellsOf(read.tables[0]), c.cells) << c.name;
        EXPECT_EQ(read.tables[0].Names(), c.names) << c.name;
        EXPECT_EQ(read.decimalSeparator, c.decimalSeparator) << c.name;
    }
}

TEST(CsvInput, EmptyRecordsSeparateTables) {
    const Read read = ReadAll(";;\n1;2\n;;\n\n;\n3;4\n5;6\n;;;\n");
    ASSERT_EQ(read.tables.size(), 2u);
    EXPECT_EQ(CellsOf(read.tables[0]), (Rows{{"1", "2"}}));
    EXPECT_EQ(CellsOf(read.tables[1]), (Rows{{"3", "4"}, {"5", "6"}}));
}

TEST(CsvInput, GivenSeparatorsWin) {
    const Read read = ReadAll("0,5;1\n", ',', '.');
    ASSERT_EQ(read.tables.size(), 1u);
    EXPECT_EQ(CellsOf(read.tables[0]), (Rows{{"0", "5;1"}}));
    EXPECT_EQ(read.decimalSeparator, '.');
}

TEST(CsvInput, SplitsARecordForNames) {
    EXPECT_EQ(SplitCsvRecord("Промышленность,\"Связь, транспорт\",", ','),
              (Names{"Промышленность", "Связь, транспорт", ""}));
}

} // namespace
} // namespace leontief::cli
