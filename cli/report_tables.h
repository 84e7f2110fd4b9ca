// The tables of a computed table's report, as rows of texts, for the aligned report and the CSV.
#pragma once

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "balance.h"
#include "gross_output.h"

namespace leontief::cli {

// The sector names as the tables show them: as many as given; sectors without one are shown by
// their number from 1. Views of the names, which outlive it.
class Labels {
public:
    Labels(const std::vector<std::string>& names, int n) : names_(names), n_(n) {}
    std::string_view operator[](int i) const;
    int Count() const { return n_; }

private:
    const std::vector<std::string>& names_;
    int n_;
};

inline constexpr const char* kCorner = "Отрасль";

// A figure of the balance beyond a double is shown as this word (and left empty in CSV).
inline constexpr const char* kOverflowText = "переполнение";

// Characters, not bytes: names are mostly Cyrillic, two bytes a letter in UTF-8.
std::size_t Width(std::string_view text);

// A cell's bytes, most of them a few: copied without a library call for each.
inline void CopyCellText(char* to, const char* from, std::size_t size) {
    if (size >= 8 && size <= 16) {
        std::memcpy(to, from, 8); // the two halves overlap where it is shorter than 16
        std::memcpy(to + size - 8, from + size - 8, 8);
    } else {
        std::memcpy(to, from, size);
    }
}

// Rows of texts, each cell with its width in characters, all in one buffer: refilled for the
// next table, it keeps its room, so a table's report allocates nothing once one as large is done.
class TextGrid {
public:
    void Clear();
    void StartRow() { rowStarts_.push_back(cells_.size()); }
    void Add(std::string_view text);
    // RealToText.
    void AddNumber(double value, char separator);
    // RealToText, or kOverflowText for a figure beyond a double.
    void AddFigure(double figure, char separator);

    std::size_t RowCount() const { return rowStarts_.size(); }
    std::size_t CellCount(std::size_t row) const {
        return (row + 1 < rowStarts_.size() ? rowStarts_[row + 1] : cells_.size()) -
               rowStarts_[row];
    }
    std::string_view Cell(std::size_t row, std::size_t column) const {
        const Span& cell = cells_[rowStarts_[row] + column];
        return std::string_view(texts_.data() + cell.begin, cell.size);
    }
    std::size_t CellWidth(std::size_t row, std::size_t column) const {
        return cells_[rowStarts_[row] + column].width;
    }

private:
    struct Span {
        std::size_t begin, size, width;
    };
    void Added(std::size_t begin, std::size_t width);
    // Room in texts_ for size bytes more, beyond used_.
    char* Room(std::size_t size);

    // The cells' bytes are the first used_; the rest is room, so that adding a cell is a copy
    // and no more.
    std::string texts_;
    std::size_t used_ = 0;
    std::vector<Span> cells_;
    std::vector<std::size_t> rowStarts_; // the first cell of each row
    std::string formed_;                 // a number text before it is added
};

// One exchange step as the calculation did it: its number from 0, the pivot W[step][step] at its
// start, and the work matrix after it, n x n row by row.
struct ExchangeStepTable {
    int step = 0;
    double pivot = 0;
    std::vector<double> table;
};

// Each fills grid anew. Each begins with a header row whose first cell is kCorner, and each row
// after it with a label. grossOutputTexts: X's texts as the calculation formed them with this
// separator, taken as they are; without them X is formed again.
// S = (E - A)^-1.
void FullCostRows(const GrossOutputFigures& f, const Labels& labels, char separator,
                  TextGrid& grid);
// The work matrix after an exchange step.
void StepRows(const ExchangeStepTable& step, const Labels& labels, char separator, TextGrid& grid);
// What a step did, in the report's words: "Шаг 1: ведущий элемент в строке 1, столбце 1 равен 0.8".
std::string StepCaption(const ExchangeStepTable& step, char separator);
// The flows with Y and X, then intermediate consumption, value added and gross output.
void BalanceRows(const GrossOutputFigures& f, const Balance& b, const Labels& labels,
                 char separator, const std::vector<std::string>* grossOutputTexts, TextGrid& grid);
// X beside the labels.
void GrossOutputRows(const GrossOutputFigures& f, const Labels& labels, char separator,
                     TextGrid& grid);

} // namespace leontief::cli
