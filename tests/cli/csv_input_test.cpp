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

// A separator left out is passed as nullopt, which leaves the reader to find it from the text.
// Nothing is caught here, so MalformedInput reaches the calling test.
Read ReadAll(const std::string& text, std::optional<char> separator = std::nullopt,
             std::optional<char> decimalSeparator = std::nullopt) {
    std::istringstream in(text);
    StreamSource source(in);
    CsvTableReader reader(source, separator, decimalSeparator);
    Read read{{}, '?'};
    for (Table table; reader.Next(table);) {
        read.tables.push_back(table);
    }
    // Asked only after the last table, when the whole input has been read. '?' marks a reader that
    // settled on no decimal separator, and it matches no expected value.
    read.decimalSeparator = reader.DecimalSeparator().value_or('?');
    return read;
}

struct CsvCase {
    const char* name;
    std::string input;
    Rows cells;
    // Row names when there is a name column, even beside a header: "A;B;Y" over rows A and B gives
    // A and B. A header alone gives its own texts, Y included.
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
        // Excel's "CSV UTF-8" begins with a byte-order mark, which is no part of the corner cell.
        {"byte-order mark",
         "\xEF\xBB\xBF;A;B;Y\nA;0,2;0,3;100\nB;0,1;0,4;200\n",
         {{"0,2", "0,3", "100"}, {"0,1", "0,4", "200"}},
         {"A", "B"},
         ','},
        {"byte-order mark before a number",
         "\xEF\xBB\xBF"
         "0.5,1\n",
         {{"0.5", "1"}},
         {},
         '.'},
        // Russian Excel's ";" CSV is Windows-1251: "Пром", "Сельск. хоз-во", "Ё".
        {"Windows-1251 names",
         ";\xCF\xF0\xEE\xEC;\xD1\xE5\xEB\xFC\xF1\xEA. \xF5\xEE\xE7-\xE2\xEE;\xA8\n"
         "\xCF\xF0\xEE\xEC;0,2;0,3;100\n\xD1\xE5\xEB\xFC\xF1\xEA. "
         "\xF5\xEE\xE7-\xE2\xEE;0,1;0,4;200\n",
         {{"0,2", "0,3", "100"}, {"0,1", "0,4", "200"}},
         {"Пром", "Сельск. хоз-во"},
         ','},
        // Tab-separated text exports: LibreOffice's in a Russian locale (decimal commas, names in
        // quotes where they hold a quote), Excel's in Windows-1251 with the corner empty.
        {"TAB with a header, names and decimal commas",
         "\tПромышленность\t\"Связь, \"\"транспорт\"\"\"\tY\nПромышленность\t0,2\t0,3\t100\n"
         "\"Связь, \"\"транспорт\"\"\"\t0,1\t0,4\t200\n",
         {{"0,2", "0,3", "100"}, {"0,1", "0,4", "200"}},
         {"Промышленность", "Связь, \"транспорт\""},
         ','},
        {"TAB in Windows-1251, decimal points",
         "\t\xCF\xF0\xEE\xEC\t\xD1\xE5\xEB\xFC\xF1\xEA\xEE\xE5\t\xD3\n"
         "\xCF\xF0\xEE\xEC\t0.2\t0.3\t100\n\xD1\xE5\xEB\xFC\xF1\xEA\xEE\xE5\t0.1\t0.4\t200\n",
         {{"0.2", "0.3", "100"}, {"0.1", "0.4", "200"}},
         {"Пром", "Сельское"},
         '.'},
        // A ";" anywhere outside quotes still makes the file ";"-separated.
        {"a semicolon before a TAB", "A;0,5\t1;2\n", {{"0,5\t1", "2"}}, {"A"}, '.'},
    };
    for (const CsvCase& c : cases) {
        const Read read = ReadAll(c.input);
        ASSERT_EQ(read.tables.size(), 1u) << c.name;
        EXPECT_EQ(CellsOf(read.tables[0]), c.cells) << c.name;
        EXPECT_EQ(read.tables[0].Names(), c.names) << c.name;
        EXPECT_EQ(read.decimalSeparator, c.decimalSeparator) << c.name;
    }
}

struct RefusedCase {
    const char* name;
    std::string input;
    std::string message; // what the refusal says, from its start
};

// Positions in the messages count from 1. "Б\xFF" has \xFF at byte 3, since Б takes two bytes in
// UTF-8, and 300 commas put the text after them in field 301. An unclosed quote is reported at the
// line where it opens, not where the input ends.
TEST(CsvInput, RefusesWhatItCannotReadRight) {
    const RefusedCase cases[] = {
        // An open quote would swallow the rest of the input into one field.
        {"unclosed quote", "1,\"2\n3", "line 1: unclosed quote"},
        {"unclosed quote on a later line", "1,2\n3,\"4\n5,6\n", "line 2: unclosed quote"},
        {"quote inside a field", "0\"\",3\n", "line 1, field 1: a quote inside a field"},
        {"text after the closing quote", "1,\"2\"3\n",
         "line 1, field 2: text after the closing quote"},
        {"control character in a name", ";A\x01;Y\nA;0,5;1\n",
         "line 1, byte 3: \\x01 is a control"},
        {"NUL in a name column", std::string("A;0,5;1\n\0X;0,1;2\n", 18),
         "line 2, byte 1: \\x00 (NUL)"},
        // Valid UTF-8 first fixes the encoding; a stray byte later is no letter of it.
        {"invalid byte in UTF-8", "Я;0,5;1\nБ\xFF;0,1;2\n", "line 2, byte 3: \\xFF is not UTF-8"},
        {"quote past the kept fields", std::string(300, ',') + "x\"\n",
         "line 1, field 301: a quote"},
    };
    for (const RefusedCase& c : cases) {
        try {
            ReadAll(c.input);
            // Reached only when nothing was thrown; without it a case read by mistake would pass.
            ADD_FAILURE() << c.name << ": read";
        } catch (const MalformedInput& e) {
            EXPECT_EQ(std::string(e.what()).substr(0, c.message.size()), c.message) << c.name;
        }
    }
    EXPECT_THROW(SplitCsvRecord("a,b\"", ','), CsvSyntaxError);
}

TEST(CsvInput, CellsBeyondTheKeptOnesAreNoticed) {
    // Far to the right, past every column a calculation reads.
    const Read read = ReadAll("0.5" + std::string(9999, ',') + "7\n");
    ASSERT_EQ(read.tables.size(), 1u);
    // The arguments count columns and rows, while the answer's column counts from 0: 9999 commas
    // after the "0.5" in column 0 put the "7" in column 9999.
    const std::optional<CellAt> beyond = read.tables[0].FirstCellBeyond(2, 1);
    ASSERT_TRUE(beyond);
    EXPECT_EQ(beyond->column, 9999);
    EXPECT_EQ(beyond->text, "7");
}

// A record of separators alone counts as empty, like a blank line. A run of them parts two tables
// once, and those before the first or after the last table add none, so these eight lines give two
// tables.
TEST(CsvInput, EmptyRecordsSeparateTables) {
    const Read read = ReadAll(";;\n1;2\n;;\n\n;\n3;4\n5;6\n;;;\n");
    ASSERT_EQ(read.tables.size(), 2u);
    EXPECT_EQ(CellsOf(read.tables[0]), (Rows{{"1", "2"}}));
    EXPECT_EQ(CellsOf(read.tables[1]), (Rows{{"3", "4"}, {"5", "6"}}));
}

// Cut at ',' as told, "0,5;1" becomes "0" and "5;1", though the text looks like a ';' file with
// decimal commas.
TEST(CsvInput, GivenSeparatorsWin) {
    const Read read = ReadAll("0,5;1\n", ',', '.');
    ASSERT_EQ(read.tables.size(), 1u);
    EXPECT_EQ(CellsOf(read.tables[0]), (Rows{{"0", "5;1"}}));
    EXPECT_EQ(read.decimalSeparator, '.');
}

// The comma inside the quotes stays in its name, and the comma at the end opens one more, empty
// field.
TEST(CsvInput, SplitsARecordForNames) {
    EXPECT_EQ(SplitCsvRecord("Промышленность,\"Связь, транспорт\",", ','),
              (Names{"Промышленность", "Связь, транспорт", ""}));
}

} // namespace
} // namespace leontief::cli
