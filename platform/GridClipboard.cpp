/*
 * Writes cell blocks as TAB-separated lines and reads them back, finding each row with LineAt and
 * cutting it into cells within the caller's limits.
 */
#include "GridClipboard.h"

namespace platform {

namespace {

// The first `columns` TAB-separated cells of one line.
std::vector<std::string> CellsOfLine(std::string_view line, std::size_t columns) {
    std::vector<std::string> cells;
    std::size_t begin = 0;
    while (cells.size() < columns) {
        const std::size_t end = line.find('\t', begin);
        // For the last cell end is npos, and substr cuts the oversized count to the rest of the
        // line.
        cells.emplace_back(line.substr(begin, end - begin));
        if (end == std::string_view::npos) {
            break;
        }
        // After a closing TAB this equals the line's size, so "a\t" still yields a second, empty
        // cell.
        begin = end + 1;
    }
    return cells;
}

} // namespace

std::string CellBlockToText(const CellBlock& block) {
    std::string text;
    for (const auto& row : block) {
        for (std::size_t column = 0; column < row.size(); ++column) {
            if (column > 0) {
                text += '\t';
            }
            text += row[column];
        }
        text += '\n';
    }
    return text;
}

CellBlock CellBlockFromText(std::string_view text, std::size_t rows, std::size_t columns) {
    CellBlock block;
    std::size_t begin = 0;
    // The last line end closes the last row; no row follows it.
    while (begin < text.size() && block.size() < rows) {
        const LineBounds line = LineAt(text, begin);
        block.push_back(CellsOfLine(text.substr(begin, line.end - begin), columns));
        // Lies past begin even for an empty line, so the loop ends.
        begin = line.next;
    }
    return block;
}

} // namespace platform
