#include "csv_input.h"

#include <algorithm>

#include "number_texts.h"

namespace leontief::cli {

namespace {

constexpr char kQuote = '"';

// Adds one line of a record to its fields. quoted: a quoted field is open at the start of the
// line, and still open at its end; the line break then belongs to the field.
void SplitFields(std::string_view line, char separator, std::vector<std::string>& fields,
                 bool& quoted) {
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        std::string& field = fields.back();
        if (quoted) {
            if (c != kQuote) {
                field += c;
            } else if (i + 1 < line.size() && line[i + 1] == kQuote) {
                field += kQuote;
                ++i;
            } else {
                quoted = false;
            }
        } else if (c == separator) {
            if (static_cast<int>(fields.size()) == kKeptColumns) {
                return; // later fields are dropped
            }
            fields.emplace_back();
        } else if (c == kQuote) {
            quoted = true;
        } else {
            field += c;
        }
    }
}

bool AllEmpty(const std::vector<std::string>& fields) {
    return std::all_of(fields.begin(), fields.end(),
                       [](const std::string& field) { return field.empty(); });
}

char DetectSeparator(std::string_view line) {
    bool quoted = false;
    for (char c : line) {
        if (c == kQuote) {
            quoted = !quoted;
        } else if (c == ';' && !quoted) {
            return ';';
        }
    }
    return ',';
}

bool IsNumber(const std::string& text, char decimalSeparator) {
    try {
        (void)TextToReal(text, decimalSeparator);
        return true;
    } catch (const ConversionError&) {
        return false;
    }
}

bool HasDecimalComma(const Table& table) {
    for (const auto& row : table.Rows()) {
        for (const std::string& cell : row) {
            if (cell.find(',') != std::string::npos && IsNumber(cell, ',')) {
                return true;
            }
        }
    }
    return false;
}

// Cells that are all no numbers, at least one of them not empty: a header or names.
template <typename Cells> bool AreLabels(const Cells& cells, char decimalSeparator) {
    bool any = false;
    for (const std::string& cell : cells) {
        if (IsNumber(cell, decimalSeparator)) {
            return false;
        }
        any = any || !cell.empty();
    }
    return any;
}

void FindHeader(Table& table, char decimalSeparator) {
    const auto& rows = table.Rows();
    bool headerRow = false;
    if (rows.size() > 1 && rows[0].size() > 1) {
        headerRow = AreLabels(std::vector<std::string>(rows[0].begin() + 1, rows[0].end()),
                              decimalSeparator);
    }
    std::vector<std::string> firstColumn;
    for (std::size_t r = headerRow ? 1 : 0; r < rows.size(); ++r) {
        firstColumn.push_back(rows[r].empty() ? std::string() : rows[r][0]);
    }
    table.SetHeader(headerRow, AreLabels(firstColumn, decimalSeparator));
}

} // namespace

std::vector<std::string> SplitCsvRecord(std::string_view record, char separator) {
    std::vector<std::string> fields(1);
    bool quoted = false;
    SplitFields(record, separator, fields, quoted);
    return fields;
}

bool CsvTableReader::NextRecord(std::vector<std::string>& fields) {
    std::string line;
    if (!lines_.Next(line)) {
        return false;
    }
    if (!separator_) {
        separator_ = DetectSeparator(line);
    }
    fields.assign(1, std::string());
    bool quoted = false;
    SplitFields(line, *separator_, fields, quoted);
    // A quoted field runs on over line breaks; at the end of the input it ends there.
    while (quoted && lines_.Next(line)) {
        fields.back() += '\n';
        SplitFields(line, *separator_, fields, quoted);
    }
    return true;
}

bool CsvTableReader::Next(Table& table) {
    table = Table();
    std::vector<std::string> fields;
    bool any = false;
    while (NextRecord(fields)) {
        if (AllEmpty(fields)) {
            if (any) {
                break;
            }
            continue;
        }
        table.AddRow(std::move(fields));
        any = true;
    }
    if (!any) {
        return false;
    }
    if (!decimalSeparator_) {
        decimalSeparator_ = *separator_ == ';' && HasDecimalComma(table) ? ',' : '.';
    }
    FindHeader(table, *decimalSeparator_);
    return true;
}

} // namespace leontief::cli
