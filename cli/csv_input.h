// Tables in CSV as spreadsheets export them (RFC 4180): fields separated by ";", TAB or ",", a
// field in double quotes may hold the separator, line breaks and doubled quotes ("" for one ").
//
// A record whose fields are all empty (a spreadsheet's empty row, ";;;") separates tables like an
// empty line. A table may begin with a header row (a corner cell, the sector names, a title for
// Y) and rows may begin with the sector's name; each is recognised because its cells are not
// numbers:
//   ;Industry;Farming;Y        Industry;0,2;0,3;100
//   Industry;0,2;0,3;100  or   Farming;0,1;0,4;200
//   Farming;0,1;0,4;200
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "table_input.h"

namespace leontief::cli {

// A quote where RFC 4180 allows none, or one left open; what() says which field.
class CsvSyntaxError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Whether the text reads as a number with the decimal separator.
bool IsNumberText(const std::string& text, char decimalSeparator);

// The fields of one record that holds no line break. Throws CsvSyntaxError.
std::vector<std::string> SplitCsvRecord(std::string_view record, char separator);

class CsvTableReader final : public TableReader {
public:
    // separator: ';', '\t' or ','; when absent, ';' if the first line has one outside quotes,
    // else '\t' if it has one, else ','. decimalSeparator: when absent, ',' with the separator
    // ';' or '\t' if a cell of the first table reads as a number with a decimal comma, else '.'.
    CsvTableReader(ByteSource& source, std::optional<char> separator,
                   std::optional<char> decimalSeparator, const InputLimits& limits = {},
                   Encoding encoding = Encoding::kFound)
        : lines_(source, limits, encoding), separator_(separator),
          decimalSeparator_(decimalSeparator) {}

    // Throws MalformedInput for a quote out of place.
    bool Next(Table& table) override;
    bool AtEnd() const override { return lines_.AtEnd(); }
    bool HadByteOrderMark() const override { return lines_.HadByteOrderMark(); }

    // Given, or known once the first table has been read.
    std::optional<char> DecimalSeparator() const override { return decimalSeparator_; }

private:
    struct Record {
        std::vector<std::string> fields;
        int beyondColumn = -1;
        std::string beyond;
    };
    bool NextRecord(Record& record);

    LineReader lines_;
    std::optional<char> separator_;
    std::optional<char> decimalSeparator_;
};

} // namespace leontief::cli
