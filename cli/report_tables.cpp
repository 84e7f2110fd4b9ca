/*
 * Lays a computed table's figures out as rows of text cells that callers read back through
 * TextGrid. The row functions clear the grid, open a row with StartRow and append its cells from
 * left to right, so a cell belongs to the row opened last. Cell bytes go one after another into a
 * single buffer, and Added records where they lie and how wide they show. Labels supplies sector
 * names or numbers, and figures marked kOverflowed become a word instead of a number.
 */
#include "report_tables.h"

#include <algorithm>
#include <cstring>

#include "number_texts.h"

namespace leontief::cli {

namespace {

// Row-major index, widened before the multiplication so that the product is not formed in int.
// With n = 3, row 1, column 2 is element 5.
std::size_t At(int i, int j, int n) {
    return static_cast<std::size_t>(i) * static_cast<std::size_t>(n) + static_cast<std::size_t>(j);
}

// "1" to the largest sector count, made once.
const std::vector<std::string>& SectorNumbers() {
    // Labels hands out views of these strings, so the vector must never change once built. Element
    // 0 is "1", hence a sector's index from 0 finds its number from 1.
    static const std::vector<std::string> numbers = [] {
        std::vector<std::string> texts;
        for (int i = 1; i <= kMaxSectorCount; ++i) {
            texts.push_back(std::to_string(i));
        }
        return texts;
    }();
    return numbers;
}

void StartHeader(const Labels& labels, TextGrid& grid) {
    grid.Clear();
    grid.StartRow();
    grid.Add(kCorner);
    for (int i = 0; i < labels.Count(); ++i) {
        grid.Add(labels[i]);
    }
}

void MatrixRows(const std::vector<double>& values, const Labels& labels, char separator,
                TextGrid& grid) {
    const int n = labels.Count();
    StartHeader(labels, grid);
    for (int i = 0; i < n; ++i) {
        grid.StartRow();
        grid.Add(labels[i]);
        for (int j = 0; j < n; ++j) {
            grid.AddNumber(values[At(i, j, n)], separator);
        }
    }
}

// X_i, from the calculation's own text where it is at hand.
void AddGrossOutput(const GrossOutputFigures& f, int i, char separator,
                    const std::vector<std::string>* texts, TextGrid& grid) {
    const auto at = static_cast<std::size_t>(i);
    // An overflowed X must go through AddFigure even when texts are given, so that it shows as the
    // same word as elsewhere in the table.
    if (texts != nullptr && f.grossOutput[at] != kOverflowed) {
        grid.Add((*texts)[at]);
    } else {
        grid.AddFigure(f.grossOutput[at], separator);
    }
}

} // namespace

std::size_t Width(std::string_view text) {
    // Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx): "Шаг" is six bytes and
    // gives 3.
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

std::string_view Labels::operator[](int i) const {
    const auto at = static_cast<std::size_t>(i);
    // An empty name counts as missing too. Without a name, i must be below kMaxSectorCount, as the
    // lookup is unchecked.
    return at < names_.size() && !names_[at].empty() ? std::string_view(names_[at])
                                                     : std::string_view(SectorNumbers()[at]);
}

void TextGrid::Clear() {
    // texts_ keeps its size and old bytes; only used_ tells which of them count.
    used_ = 0;
    cells_.clear();
    rowStarts_.clear();
}

char* TextGrid::Room(std::size_t size) {
    // used_ never exceeds the size, so the subtraction cannot wrap. With size 100, 90 used and 20
    // wanted, the buffer grows to 200. Growing may move it, so earlier pointers into it, and views
    // from Cell, end here.
    if (texts_.size() - used_ < size) {
        texts_.resize(std::max(2 * texts_.size(), used_ + size));
    }
    return &texts_[used_];
}

void TextGrid::Add(std::string_view text) {
    const std::size_t begin = used_;
    // An empty view may hold a null pointer, which memcpy must not be given even for no bytes.
    if (!text.empty()) {
        std::memcpy(Room(text.size()), text.data(), text.size());
    }
    used_ += text.size();
    // Comes after used_ has moved on, because Added takes the cell's size from used_ - begin.
    Added(begin, Width(text));
}

void TextGrid::AddNumber(double value, char separator) {
    RealToText(value, separator, formed_);
    const std::size_t begin = used_;
    const std::size_t size = formed_.size();
    char* const to = Room(size);
    CopyCellText(to, formed_.data(), size);
    used_ += size;
    // ASCII, the decimal separator too: a character a byte.
    Added(begin, size);
}

void TextGrid::AddFigure(double figure, char separator) {
    if (figure == kOverflowed) {
        Add(kOverflowText);
    } else {
        AddNumber(figure, separator);
    }
}

void TextGrid::Added(std::size_t begin, std::size_t width) {
    // An offset rather than a pointer, so that the cell stays valid when the buffer moves.
    cells_.push_back(Span{begin, used_ - begin, width});
}

void FullCostRows(const GrossOutputFigures& f, const Labels& labels, char separator,
                  TextGrid& grid) {
    MatrixRows(f.fullCosts, labels, separator, grid);
}

void StepRows(const ExchangeStepTable& step, const Labels& labels, char separator, TextGrid& grid) {
    MatrixRows(step.table, labels, separator, grid);
}

std::string StepCaption(const ExchangeStepTable& step, char separator) {
    // The pivot lies on the diagonal, so one number, counted from 1, serves as step, row and
    // column.
    const std::string number = std::to_string(step.step + 1);
    return "Шаг " + number + ": ведущий элемент в строке " + number + ", столбце " + number +
           " равен " + RealToText(step.pivot, separator);
}

void BalanceRows(const GrossOutputFigures& f, const Balance& b, const Labels& labels,
                 char separator, const std::vector<std::string>* grossOutputTexts, TextGrid& grid) {
    // The header row is still open after this call, and the next two cells extend it to n + 3.
    StartHeader(labels, grid);
    grid.Add("Конечный продукт Y");
    grid.Add("Валовый продукт X");
    for (int i = 0; i < f.n; ++i) {
        grid.StartRow();
        grid.Add(labels[i]);
        for (int j = 0; j < f.n; ++j) {
            grid.AddFigure(b.flows[At(i, j, f.n)], separator);
        }
        grid.AddFigure(f.finalProduct[static_cast<std::size_t>(i)], separator);
        AddGrossOutput(f, i, separator, grossOutputTexts, grid);
    }
    // As a textbook lays the balance out: the material costs of each column, what it adds, and
    // the gross output they sum to, with the totals of Y and X at the end of that row.
    grid.StartRow();
    grid.Add("Промежуточное потребление");
    for (int j = 0; j < f.n; ++j) {
        grid.AddFigure(b.intermediateConsumption[static_cast<std::size_t>(j)], separator);
    }
    // This row and the one before it stop at n + 1 cells, with nothing under Y and X: for n = 3,
    // four cells against six elsewhere. Readers must go by CellCount.
    grid.StartRow();
    grid.Add("Условно чистая продукция");
    for (int j = 0; j < f.n; ++j) {
        grid.AddFigure(b.valueAdded[static_cast<std::size_t>(j)], separator);
    }
    grid.StartRow();
    grid.Add("Валовый продукт X");
    for (int j = 0; j < f.n; ++j) {
        AddGrossOutput(f, j, separator, grossOutputTexts, grid);
    }
    grid.AddFigure(b.finalProductTotal, separator);
    grid.AddFigure(b.grossOutputTotal, separator);
}

void GrossOutputRows(const GrossOutputFigures& f, const Labels& labels, char separator,
                     TextGrid& grid) {
    grid.Clear();
    grid.StartRow();
    grid.Add(kCorner);
    grid.Add("Валовый продукт X");
    for (int i = 0; i < f.n; ++i) {
        grid.StartRow();
        grid.Add(labels[i]);
        AddGrossOutput(f, i, separator, nullptr, grid);
    }
}

} // namespace leontief::cli
