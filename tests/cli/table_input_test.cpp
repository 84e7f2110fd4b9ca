#include "table_input.h"

#include <gtest/gtest.h>

#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "table_cells.h"

namespace leontief::cli {
namespace {

// Every table of the input.
std::vector<Table> ReadAll(const std::string& text, const InputLimits& limits = {}) {
    std::istringstream in(text);
    StreamSource source(in);
    TabTableReader reader(source, limits);
    std::vector<Table> tables;
    for (Table table; reader.Next(table);) {
        tables.push_back(table);
    }
    return tables;
}

// The first table of the input, an empty one when it holds none.
Table Read(const std::string& text, const InputLimits& limits = {}) {
    std::vector<Table> tables = ReadAll(text, limits);
    return tables.empty() ? Table() : tables.front();
}

struct SplitCase {
    const char* name;
    std::string input;
    Rows rows;
};

TEST(TableInput, SplitsLinesIntoRowsAndTabsIntoCells) {
    const SplitCase cases[] = {
        {"no input", "", {}},
        {"one empty line", "\n", {}},
        {"empty lines before and after a table are ignored", "\n\r\n1\n\n\r\n\r", {{"1"}}},
        {"worked example",
         "0.2\t0.3\t100\n0.1\t0.4\t200\n",
         {{"0.2", "0.3", "100"}, {"0.1", "0.4", "200"}}},
        {"last line without LF", "1\t2\n3\t4", {{"1", "2"}, {"3", "4"}}},
        {"blanks belong to the cell", " 0.2 \t1 000\t \n", {{" 0.2 ", "1 000", " "}}},
        {"empty cells between tabs", "\t\tx\t\n", {{"", "", "x"}}},
        {"CRLF line ends", "1\t2\r\n3\r\n", {{"1", "2"}, {"3"}}},
        {"CR at the very end", "1\r", {{"1"}}},
        // Old spreadsheets end their lines with CR alone.
        {"CR alone ends a line", "1\t2\r3\t4\r", {{"1", "2"}, {"3", "4"}}},
        {"LF, CR LF and CR mixed", "1\n2\r\n3\r4", {{"1"}, {"2"}, {"3"}, {"4"}}},
        {"CR CR LF is a line and an empty line", "1\r\r\n2\n", {{"1"}}},
        {"byte-order mark is dropped",
         "\xEF\xBB\xBF"
         "0.5\t1\n",
         {{"0.5", "1"}}},
        {"a later byte-order mark is kept",
         "1\n\xEF\xBB\xBF"
         "2\n",
         {{"1"},
          {"\xEF\xBB\xBF"
           "2"}}},
        {"Windows-1251 is recoded", "\xC0\xE1\t\xB8\n", {{"Аб", "ё"}}},
    };
    for (const SplitCase& c : cases) {
        EXPECT_EQ(CellsOf(Read(c.input)), c.rows) << c.name;
    }
}

TEST(TableInput, EmptyLinesSeparateTables) {
    const std::vector<Table> tables = ReadAll("1\t2\n3\n\n\n4\r\n\r\n5\t6\r7\n\n");
    ASSERT_EQ(tables.size(), 3u);
    EXPECT_EQ(CellsOf(tables[0]), (Rows{{"1", "2"}, {"3"}}));
    EXPECT_EQ(CellsOf(tables[1]), (Rows{{"4"}}));
    EXPECT_EQ(CellsOf(tables[2]), (Rows{{"5", "6"}, {"7"}}));
    // A line of blanks is no empty line: it is a row with one cell.
    EXPECT_EQ(ReadAll("1\n \n2\n").size(), 1u);
}

TEST(TableInput, CellsOutsideTheInputAreEmpty) {
    const Table table = Read("1\t2\n3\n");
    ASSERT_EQ(table.RowCount(), 2);
    EXPECT_EQ(table.Cell(1, 0), "2");
    EXPECT_EQ(table.Cell(1, 1), "");
    EXPECT_EQ(table.Cell(2, 0), "");
    EXPECT_EQ(table.Cell(0, 2), "");
    EXPECT_EQ(table.Cell(-1, 0), "");
    EXPECT_EQ(table.Cell(0, -1), "");
}

TEST(TableInput, RefusesWhatIsNoText) {
    const std::pair<std::string, std::string> cases[] = {
        // Text holds no NUL: a file with one is binary, or broken.
        {std::string("1\n1\0002\n", 6),
         "line 2, byte 2: \\x00 (NUL) is a control character: the input is not text"},
        {"1\t\x1B[2J\n", "line 1, byte 3: \\x1B is a control character"},
        // Valid UTF-8 on line 1 says UTF-8; 0xE9 alone on line 2 is no part of it.
        {"\xD0\x90\n\xE9\n", "line 2, byte 1: \\xE9 is not UTF-8"},
        // Windows-1251, found from line 1, has no letter at 0x98.
        {"\xC0\n\x98\n", "line 2, byte 1: \\x98 is no character of Windows-1251"},
    };
    for (const auto& [input, message] : cases) {
        try {
            ReadAll(input);
            ADD_FAILURE() << message << ": read";
        } catch (const MalformedInput& e) {
            EXPECT_EQ(std::string(e.what()).substr(0, message.size()), message);
        }
    }
}

TEST(TableInput, FindsTheFirstCellBeyondTheTable) {
    // A 1-sector table ends with column 1, its y.
    const Table table = Read("0.2\t0.3\t100\n0.1\t\t\n");
    const std::optional<CellAt> beyond = table.FirstCellBeyond(2, 2);
    ASSERT_TRUE(beyond);
    EXPECT_EQ(beyond->column, 2);
    EXPECT_EQ(beyond->row, 0);
    EXPECT_EQ(beyond->text, "100");
    EXPECT_FALSE(table.FirstCellBeyond(3, 2)) << "empty cells past the last column are no fault";
    EXPECT_FALSE(Read("1\t2\n\t\t\t9\n").FirstCellBeyond(2, 1)) << "rows past the table";
    // Past the columns that are kept, as a 10,000-column row has them.
    const Table wide = Read("1" + std::string(9999, '\t') + "x\n");
    const std::optional<CellAt> far = wide.FirstCellBeyond(2, 1);
    ASSERT_TRUE(far);
    EXPECT_EQ(far->column, 9999);
    EXPECT_EQ(far->text, "x");
}

TEST(TableInput, LinesAcrossReadChunksJoinUp) {
    // Longer than any sensible read buffer; the CR lands on the other side of the break
    // from its LF for a buffer of a power-of-two size.
    const std::string longCell(65535, '7');
    const std::string secondLong(200000, '8');
    const Table table = Read(longCell + "\r\n" + "a\t" + secondLong + "\tb\n");
    EXPECT_EQ(CellsOf(table), (Rows{{longCell}, {"a", secondLong, "b"}}));
    // A CR at the end of one chunk and its LF at the start of the next end one line.
    const std::string chunkCell(65535, '6');
    EXPECT_EQ(CellsOf(Read(chunkCell + "\r\n2\n")), (Rows{{chunkCell}, {"2"}}));
}

TEST(TableInput, KeepsOnlyWhatACalculationCanRead) {
    std::string input;
    for (int row = 0; row < kKeptRows + 45; ++row) {
        input += std::to_string(row) + "\n";
    }
    const Table table = Read(input);
    EXPECT_EQ(table.RowCount(), kKeptRows + 45);
    EXPECT_EQ(table.Cell(0, kKeptRows - 1), std::to_string(kKeptRows - 1));

    std::string wide;
    for (int column = 0; column < kKeptColumns + 10; ++column) {
        wide += std::to_string(column) + "\t";
    }
    EXPECT_EQ(Read(wide).Cell(kKeptColumns - 1, 0), std::to_string(kKeptColumns - 1));
}

struct LimitCase {
    const char* name;
    std::string input;
    bool tooLarge;
};

TEST(TableInput, LineLimitCountsTheLineWithoutItsEnd) {
    InputLimits limits;
    limits.maxLineBytes = 4;
    const LimitCase cases[] = {
        {"at the limit", "abcd\nab\n", false},
        {"one over", "abcde\n", true},
        {"one over in a later line", "a\nabcde\nb\n", true},
        {"one over without LF", "abcde", true},
        {"a CR LF does not count", "abcd\r\n", false},
        {"a CR at the end does not count", "abcd\r", false},
        {"a CR alone ends the line", "abcd\rabcd\r", false},
        {"tabs count", "a\tb\tc\n", true},
    };
    for (const LimitCase& c : cases) {
        if (c.tooLarge) {
            EXPECT_THROW(Read(c.input, limits), InputTooLarge) << c.name;
        } else {
            EXPECT_NO_THROW(Read(c.input, limits)) << c.name;
        }
    }
}

// Every byte of a table counts, and of the empty lines before it; the tables after it start
// again from nothing, so a long batch streams through.
TEST(TableInput, TableLimitCountsEveryByteOfOneTable) {
    InputLimits limits;
    limits.maxTableBytes = 8;
    const LimitCase cases[] = {
        {"at the limit", "1234567\n", false},
        {"one over", "12345678\n", true},
        {"line ends count", "1\r\n2\r\n3\r\n4\r\n5", true},
        {"empty lines before count", "\n\n\n\n\n\n\n\n\n", true},
        {"tables within it, the input beyond it", "12\n34\n\n12\n34\n\n12\n34\n", false},
        {"the third table beyond it", "12\n34\n\n12\n34\n\n1234\n5678\n", true},
    };
    for (const LimitCase& c : cases) {
        if (c.tooLarge) {
            EXPECT_THROW(ReadAll(c.input, limits), InputTooLarge) << c.name;
        } else {
            EXPECT_NO_THROW(ReadAll(c.input, limits)) << c.name;
        }
    }
    try {
        ReadAll(cases[5].input, limits);
    } catch (const InputTooLarge& e) {
        EXPECT_EQ(std::string(e.what()).rfind("the table from line 7 is larger than ", 0), 0)
            << e.what();
    }
}

TEST(TableInput, DefaultLimitsAreOneAndSixtyFourMebibytes) {
    const std::size_t mebibyte = std::size_t{1} << 20;
    EXPECT_NO_THROW(Read(std::string(mebibyte, '0') + "\r\n"));
    try {
        Read("1\n" + std::string(mebibyte + 1, '0') + "\n");
        ADD_FAILURE() << "a line of 1 MiB + 1 byte was read";
    } catch (const InputTooLarge& e) {
        EXPECT_NE(std::string(e.what()).find("line 2 "), std::string::npos) << e.what();
    }

    // 64 MiB of short lines: within the limit, and not kept as millions of rows.
    const Table table = Read(std::string(64 * mebibyte, '1'), [] {
        InputLimits wide;
        wide.maxLineBytes = wide.maxTableBytes;
        return wide;
    }());
    EXPECT_EQ(table.RowCount(), 1);
    std::string lines;
    for (int i = 0; i < 16 * 1024 * 1024; ++i) {
        lines += "1\r\n";
    }
    EXPECT_EQ(Read(lines).RowCount(), 16 * 1024 * 1024);
    EXPECT_THROW(Read(std::string(64 * mebibyte + 1, '\n')), InputTooLarge);
}

// Hands out "0.1\n" without end, counting what it gave.
class EndlessInput : public std::streambuf {
public:
    std::size_t given = 0;

protected:
    int_type underflow() override {
        for (std::size_t i = 0; i < sizeof chunk_; ++i) {
            chunk_[i] = "0.1\n"[i % 4];
        }
        given += sizeof chunk_;
        setg(chunk_, chunk_, chunk_ + sizeof chunk_);
        return traits_type::to_int_type(chunk_[0]);
    }

private:
    char chunk_[4096];
};

TEST(TableInput, StopsReadingAnEndlessInputAtTheLimit) {
    InputLimits limits;
    limits.maxTableBytes = std::size_t{1} << 20;
    EndlessInput endless;
    std::istream in(&endless);
    StreamSource source(in);
    TabTableReader reader(source, limits);
    Table table;
    EXPECT_THROW(reader.Next(table), InputTooLarge);
    EXPECT_LT(endless.given, 2 * limits.maxTableBytes);
}

} // namespace
} // namespace leontief::cli
