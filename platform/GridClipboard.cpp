#include "GridClipboard.h"

namespace platform {

namespace {

std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string::size_type begin = 0;
    for (;;) {
        const std::string::size_type end = text.find(separator, begin);
        parts.push_back(text.substr(begin, end - begin));
        if (end == std::string::npos) {
            return parts;
        }
        begin = end + 1;
    }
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

CellBlock CellBlockFromText(const std::string& text) {
    CellBlock block;
    if (text.empty()) {
        return block;
    }
    std::vector<std::string> lines = Split(text, '\n');
    if (lines.back().empty()) {
        lines.pop_back(); // the last line end closes the last row
    }
    for (std::string& line : lines) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        block.push_back(Split(line, '\t'));
    }
    return block;
}

} // namespace platform
