#include "table_input.h"

#include <algorithm>
#include <cstring>

namespace leontief::cli {

namespace {

constexpr char kCellSeparator = '\t';
constexpr char kLineEnd = '\n';
constexpr char kCarriageReturn = '\r';

std::vector<std::string> SplitCells(const std::string& line) {
    std::vector<std::string> cells;
    std::size_t begin = 0;
    while (static_cast<int>(cells.size()) < kKeptColumns) {
        const std::size_t tab = line.find(kCellSeparator, begin);
        cells.push_back(line.substr(begin, tab == std::string::npos ? tab : tab - begin));
        if (tab == std::string::npos) {
            break;
        }
        begin = tab + 1;
    }
    return cells;
}

std::string Mebibytes(std::size_t bytes) {
    return std::to_string(bytes >> 20) + " MiB (" + std::to_string(bytes) + " bytes)";
}

} // namespace

std::string Table::Cell(int column, int row) const {
    if (row < 0 || column < 0 || row >= static_cast<int>(rows_.size())) {
        return {};
    }
    const std::vector<std::string>& cells = rows_[static_cast<std::size_t>(row)];
    return column < static_cast<int>(cells.size()) ? cells[static_cast<std::size_t>(column)]
                                                   : std::string();
}

Table ReadTable(std::istream& in, const InputLimits& limits) {
    Table table;
    std::string line;
    bool lineOpen = false; // bytes of a line have been read that no LF has ended yet
    std::size_t total = 0;

    auto endLine = [&] {
        if (!line.empty() && line.back() == kCarriageReturn) {
            line.pop_back();
        }
        if (line.size() > limits.maxLineBytes) {
            throw InputTooLarge("line " + std::to_string(table.rowCount_ + 1) + " is longer than " +
                                Mebibytes(limits.maxLineBytes));
        }
        if (table.rowCount_ < kKeptRows) {
            table.rows_.push_back(SplitCells(line));
        }
        ++table.rowCount_;
        line.clear();
        lineOpen = false;
    };

    char buffer[1 << 16];
    while (in) {
        in.read(buffer, sizeof buffer);
        const std::size_t got = static_cast<std::size_t>(in.gcount());
        if (got > limits.maxInputBytes - total) {
            throw InputTooLarge("the input is larger than " + Mebibytes(limits.maxInputBytes));
        }
        total += got;
        const char* at = buffer;
        const char* const end = buffer + got;
        while (at < end) {
            const char* lf = static_cast<const char*>(
                std::memchr(at, kLineEnd, static_cast<std::size_t>(end - at)));
            const char* pieceEnd = lf ? lf : end;
            // One byte over the line limit is kept for a CR that may still be dropped.
            const std::size_t room = limits.maxLineBytes + 1 - line.size();
            const std::size_t piece = static_cast<std::size_t>(pieceEnd - at);
            if (piece > room) {
                line.append(at, room + 1); // enough to be over the limit for certain
                endLine();                 // throws
            }
            line.append(at, piece);
            lineOpen = lineOpen || piece > 0;
            if (lf) {
                endLine();
                at = lf + 1;
            } else {
                at = end;
            }
        }
    }
    if (lineOpen) {
        endLine();
    }
    return table;
}

} // namespace leontief::cli
