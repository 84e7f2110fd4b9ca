// The Leontief input-output calculation: X = (E - A)^-1 * Y from the texts of an input table.
//
// The table has n rows and n + 1 columns, cells addressed (column, row) from 0: cell (j, i)
// holds a_ij for j < n, cell (n, i) holds y_i. S = (E - A)^-1 comes from n Jordan exchange
// steps with the pivots on the diagonal in order, without any pivot search.
//
// Every assignment is evaluated in the x87 extended format and rounded to a double when it is
// stored, so results are the same bits on every machine with that format. Of the three
// floating-point failures the first one in the order of the steps is raised.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "number_texts.h"

namespace leontief {

// A cell of the direct-cost block is not a number text, or its value is beyond a double.
struct ConsumptionInputError : std::exception {
    const char* what() const noexcept override { return "ConsumptionInputError"; }
};

// Every direct-cost cell was a number, but a final-product cell was not.
struct FinalProductInputError : std::exception {
    const char* what() const noexcept override { return "FinalProductInputError"; }
};

// An invalid operation, a division by zero or an overflow of a stored value in the arithmetic.
// what() is "Invalid floating point operation", "Floating point division by zero" or
// "Floating point overflow".
class FloatingPointFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

inline constexpr const char* kInvalidOperationMessage = "Invalid floating point operation";
inline constexpr const char* kDivisionByZeroMessage = "Floating point division by zero";
inline constexpr const char* kOverflowMessage = "Floating point overflow";

// The largest sector count the calculation accepts; others fail at once as a consumption input
// error, before any cell is read.
constexpr int kMaxSectorCount = 255;

// What a successful calculation worked with and found, as the stored doubles, for a report of
// it. Matrices are n x n, row by row: element (i, j) is at i * n + j.
struct GrossOutputFigures {
    int n = 0;
    std::vector<double> directCosts;  // A as read
    std::vector<double> finalProduct; // Y as read
    std::vector<double> pivots;       // W[j][j] at the start of exchange step j
    std::vector<double> fullCosts;    // S = (E - A)^-1, as the exchange steps leave it
    std::vector<double> grossOutput;  // X = S * Y
    std::vector<std::string> texts;   // X as the number texts
};

// Shares the rows of each exchange step of a large table out among threads. Every element is
// computed by the same operations in the same order as when one thread computes them all, and of
// the failures the one first in that order is raised, so the outcome is the same.
class RowSharing {
public:
    // Calls rows(first, last) on ranges that together cover rows 0 to n - 1 once each, and
    // returns when all of them have returned. rows throws nothing.
    virtual void ShareRows(int n, const std::function<void(int first, int last)>& rows) = 0;

protected:
    ~RowSharing() = default;
};

// Is shown the work matrix after each exchange step, for a reader who follows the method step
// by step: the values are the calculation's own, as it stores them.
class ExchangeObserver {
public:
    // step from 0; pivot: W[step][step] at the start of the step; table: W after it, n x n row by
    // row. Called on the calculation's thread; throws nothing.
    virtual void AfterStep(int step, double pivot, const std::vector<double>& table) = 0;

protected:
    ~ExchangeObserver() = default;
};

// Tables of fewer sectors gain nothing from sharing.
constexpr int kSharedRowsFrom = 64;

namespace detail {
// The calculation proper, over a reader that hands back one cell's text.
class CellSource {
public:
    virtual std::string Cell(int column, int row) const = 0;

protected:
    ~CellSource() = default;
};
GrossOutputFigures CalculateGrossOutputFigures(int n, const CellSource& cells,
                                               char decimalSeparator, RowSharing* sharing = nullptr,
                                               ExchangeObserver* observer = nullptr);
void CalculateGrossOutputFigures(int n, const CellSource& cells, char decimalSeparator,
                                 GrossOutputFigures& figures, RowSharing* sharing,
                                 ExchangeObserver* observer);
std::vector<std::string> CalculateGrossOutput(int n, const CellSource& cells,
                                              char decimalSeparator);

template <typename CellReader> class ReaderSource final : public CellSource {
public:
    explicit ReaderSource(CellReader& reader) : reader_(reader) {}
    std::string Cell(int column, int row) const override {
        return std::string(reader_(column, row));
    }

private:
    CellReader& reader_;
};
} // namespace detail

// Computes the n gross output texts. cellReader is any callable (int column, int row) -> text;
// it is asked for each cell at most once, row by row, and no more once a cell has failed.
// Throws ConsumptionInputError, FinalProductInputError or FloatingPointFailure.
template <typename CellReader>
std::vector<std::string> CalculateGrossOutput(int n, CellReader&& cellReader,
                                              char decimalSeparator = kDefaultDecimalSeparator) {
    const detail::ReaderSource<std::remove_reference_t<CellReader>> source(cellReader);
    return detail::CalculateGrossOutput(n, source, decimalSeparator);
}

// The same calculation, in the same order and with the same failures, keeping its figures;
// sharing, when given, shares the rows of the exchange steps out; observer, when given, is shown
// each step's result.
template <typename CellReader>
GrossOutputFigures CalculateGrossOutputFigures(int n, CellReader&& cellReader,
                                               char decimalSeparator = kDefaultDecimalSeparator,
                                               RowSharing* sharing = nullptr,
                                               ExchangeObserver* observer = nullptr) {
    const detail::ReaderSource<std::remove_reference_t<CellReader>> source(cellReader);
    return detail::CalculateGrossOutputFigures(n, source, decimalSeparator, sharing, observer);
}

// The same calculation, refilling figures in place: a caller that keeps one figures object for
// a run of tables allocates nothing for them once it has held a table as large. After a failure
// its contents are unspecified.
template <typename CellReader>
void CalculateGrossOutputFiguresInto(GrossOutputFigures& figures, int n, CellReader&& cellReader,
                                     char decimalSeparator = kDefaultDecimalSeparator,
                                     RowSharing* sharing = nullptr,
                                     ExchangeObserver* observer = nullptr) {
    const detail::ReaderSource<std::remove_reference_t<CellReader>> source(cellReader);
    detail::CalculateGrossOutputFigures(n, source, decimalSeparator, figures, sharing, observer);
}

} // namespace leontief
