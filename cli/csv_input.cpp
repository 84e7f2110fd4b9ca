#include "csv_input.h"

#include <algorithm>

#include "number_texts.h"

namespace leontief::cli {

namespace {

constexpr char kQuote = '"';

// A record being split, over one line or, inside a quoted field, several.
struct RecordSplit {
    std::vector<std::string> fields = std::vector<std::string>(1);
    int column = 0;      // of the field being read; from kKeptColumns on it goes to dropped
    std::string dropped; // a field past the kept ones
    bool quoted = false; // inside a quoted field
    bool closed = false; // the field's closing quote has passed
    int quoteLine = 0;   // the line where the open quoted field began
    int beyondColumn = -1;
    std::string beyond; // the first non-empty dropped field

    std::string& Field() { return column < kKeptColumns ? fields.back() : dropped; }

    // The field ends at a separator or at the end of the record.
    void EndField() {
        if (column >= kKeptColumns && beyondColumn < 0 && !dropped.empty()) {
            beyondColumn = column;
            beyond = dropped;
        }
        dropped.clear();
        closed = false;
    }

    void NextField() {
        EndField();
        ++column;
        if (column < kKeptColumns) {
            fields.emplace_back();
        }
    }
};

// Adds one line of a record to its fields. A quoted field still open at the end of the line
// takes the line break into it. Throws CsvSyntaxError for a quote where RFC 4180 allows none.
void SplitFields(std::string_view line, char separator, RecordSplit& split, int lineNumber) {
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        std::string& field = split.Field();
        if (split.quoted) {
            if (c != kQuote) {
                field += c;
            } else if (i + 1 < line.size() && line[i + 1] == kQuote) {
                field += kQuote;
                ++i;
            } else {
                split.quoted = false;
                split.closed = true;
            }
        } else if (c == separator) {
            split.NextField();
        } else if (split.closed) {
            throw CsvSyntaxError("field " + std::to_string(split.column + 1) +
                                 ": text after the closing quote");
        } else if (c == kQuote) {
            if (!field.empty()) {
                throw CsvSyntaxError("field " + std::to_string(split.column + 1) +
                                     ": a quote inside a field that does not begin with one "
                                     "(write the field in quotes, each quote in it doubled)");
            }
            split.quoted = true;
            split.quoteLine = lineNumber;
        } else {
            field += c;
        }
    }
}

bool AllEmpty(const std::vector<std::string>& fields) {
    return std::all_of(fields.begin(), fields.end(),
                       [](const std::string& field) { return field.empty(); });
}

// ";" before TAB before ",": a Russian spreadsheet's decimal commas would otherwise read as
// separators, and a TAB-separated export may hold commas in its names.
char DetectSeparator(std::string_view line) {
    bool quoted = false, tab = false;
    for (char c : line) {
        if (c == kQuote) {
            quoted = !quoted;
        } else if (c == ';' && !quoted) {
            return ';';
        } else if (c == '\t' && !quoted) {
            tab = true;
        }
    }
    return tab ? '\t' : ',';
}

bool HasDecimalComma(const Table& table) {
    for (std::size_t r = 0; r < table.KeptRows(); ++r) {
        for (const std::string& cell : table.Row(r)) {
            if (cell.find(',') != std::string::npos && IsNumberText(cell, ',')) {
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
        if (IsNumberText(cell, decimalSeparator)) {
            return false;
        }
        any = any || !cell.empty();
    }
    return any;
}

void FindHeader(Table& table, char decimalSeparator) {
    bool headerRow = false;
    if (table.KeptRows() > 1 && table.Row(0).size() > 1) {
        const RowCells header = table.Row(0);
        headerRow = AreLabels(RowCells(header.begin() + 1, header.size() - 1), decimalSeparator);
    }
    std::vector<std::string> firstColumn;
    for (std::size_t r = headerRow ? 1 : 0; r < table.KeptRows(); ++r) {
        const RowCells cells = table.Row(r);
        firstColumn.push_back(cells.empty() ? std::string() : cells[0]);
    }
    table.SetHeader(headerRow, AreLabels(firstColumn, decimalSeparator));
}

} // namespace

bool IsNumberText(const std::string& text, char decimalSeparator) {
    try {
        (void)TextToReal(text, decimalSeparator);
        return true;
    } catch (const ConversionError&) {
        return false;
    }
}

std::vector<std::string> SplitCsvRecord(std::string_view record, char separator) {
    RecordSplit split;
    SplitFields(record, separator, split, 1);
    if (split.quoted) {
        throw CsvSyntaxError("unclosed quote");
    }
    return split.fields;
}

bool CsvTableReader::NextRecord(Record& record) {
    std::string line;
    if (!lines_.Next(line)) {
        return false;
    }
    if (!separator_) {
        separator_ = DetectSeparator(line);
    }
    RecordSplit split;
    try {
        SplitFields(line, *separator_, split, lines_.LineNumber());
        // A quoted field runs on over line breaks.
        while (split.quoted && lines_.Next(line)) {
            split.Field() += '\n';
            SplitFields(line, *separator_, split, lines_.LineNumber());
        }
    } catch (const CsvSyntaxError& e) {
        throw MalformedInput("line " + std::to_string(lines_.LineNumber()) + ", " + e.what());
    }
    if (split.quoted) {
        throw MalformedInput("line " + std::to_string(split.quoteLine) +
                             ": unclosed quote: the field that begins there runs to the end of "
                             "the input");
    }
    split.EndField();
    record.fields = std::move(split.fields);
    record.beyondColumn = split.beyondColumn;
    record.beyond = std::move(split.beyond);
    return true;
}

bool CsvTableReader::Next(Table& table) {
    table.Clear();
    Record record;
    bool any = false;
    while (NextRecord(record)) {
        if (AllEmpty(record.fields) && record.beyondColumn < 0) {
            if (any) {
                lines_.TableEnded();
                break;
            }
            continue;
        }
        any = true;
        table.AddRow(std::move(record.fields), record.beyondColumn, std::move(record.beyond));
    }
    if (!any) {
        return false;
    }
    if (!decimalSeparator_) {
        decimalSeparator_ = *separator_ != ',' && HasDecimalComma(table) ? ',' : '.';
    }
    FindHeader(table, *decimalSeparator_);
    return true;
}

} // namespace leontief::cli
