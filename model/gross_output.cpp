#include "gross_output.h"

#include <cmath>
#include <mutex>
#include <utility>

namespace leontief {

namespace {

// An n x n matrix of stored values, indexed [row][column].
class Matrix {
public:
    explicit Matrix(int n) : n_(static_cast<std::size_t>(n)), values_(n_ * n_) {}
    double& operator()(int row, int column) { return values_[Index(row, column)]; }
    double operator()(int row, int column) const { return values_[Index(row, column)]; }
    const std::vector<double>& Values() const { return values_; }

private:
    std::size_t Index(int row, int column) const {
        return static_cast<std::size_t>(row) * n_ + static_cast<std::size_t>(column);
    }
    std::size_t n_;
    std::vector<double> values_;
};

// The arithmetic is done in the extended format and never leaves its range: every operand is
// a finite double, so only a division by zero or the store of a result into a double can fail.
// Both are detected by their values, at the place where the operation happens.
[[noreturn]] void Fail(const char* message) {
    throw FloatingPointFailure(message);
}

Extended Divide(Extended dividend, const Extended::Divisor& divisor) {
    if (divisor.IsZero()) {
        Fail(dividend == 0.0 ? kInvalidOperationMessage : kDivisionByZeroMessage);
    }
    return dividend / divisor;
}

double Store(Extended result) {
    const double stored = static_cast<double>(result);
    if (std::isinf(stored)) {
        Fail(kOverflowMessage);
    }
    return stored;
}

// Reads one cell into a double; false when its text is no number or its value is beyond a
// double.
bool ReadCell(const detail::CellSource& cells, int column, int row, char separator,
              double& stored) {
    Extended value;
    try {
        value = TextToReal(cells.Cell(column, row), separator);
    } catch (const ConversionError&) {
        return false;
    }
    stored = static_cast<double>(value);
    return !std::isinf(stored);
}

// Rows first to last - 1 of B for the exchange step with the pivot W[j][j], from W.
void ExchangeRows(int j, int n, const Matrix& w, Matrix& b, int first, int last) {
    const double pivot = w(j, j);
    const Extended::Divisor divisor(pivot);
    for (int k = first; k < last; ++k) {
        for (int c = 0; c < n; ++c) {
            Extended value;
            if (k == j && c == j) {
                value = Divide(1.0, divisor);
            } else if (k == j) {
                value = Divide(-Extended(w(j, c)), divisor);
            } else if (c == j) {
                value = Divide(w(k, j), divisor);
            } else {
                const Extended product = Extended(w(j, c)) * w(k, j);
                value = w(k, c) - Divide(product, divisor);
            }
            b(k, c) = Store(value);
        }
    }
}

// The rows shared out: each range stops at its first failure, and the failure of the lowest
// row is the one the loops in order would have met first.
void ShareExchangeRows(int j, int n, const Matrix& w, Matrix& b, RowSharing& sharing) {
    std::mutex mutex;
    int failedRow = n;
    std::string failure;
    sharing.ShareRows(n, [&](int first, int last) {
        const ExtendedArithmeticScope extended; // the thread may be any
        for (int k = first; k < last; ++k) {
            try {
                ExchangeRows(j, n, w, b, k, k + 1);
            } catch (const FloatingPointFailure& e) {
                const std::lock_guard<std::mutex> lock(mutex);
                if (k < failedRow) {
                    failedRow = k;
                    failure = e.what();
                }
                return;
            }
        }
    });
    if (failedRow < n) {
        Fail(failure.c_str());
    }
}

// One exchange step with the pivot W[j][j]: B from W, then B becomes W. Every element of B is
// written, so W and B trade places instead of a copy. Returns the pivot.
double ExchangeStep(int j, int n, Matrix& w, Matrix& b, RowSharing* sharing) {
    const double pivot = w(j, j);
    if (sharing != nullptr && n >= kSharedRowsFrom) {
        ShareExchangeRows(j, n, w, b, *sharing);
    } else {
        ExchangeRows(j, n, w, b, 0, n);
    }
    std::swap(w, b);
    return pivot;
}

} // namespace

GrossOutputFigures detail::CalculateGrossOutputFigures(int n, const CellSource& cells,
                                                       char separator, RowSharing* sharing,
                                                       ExchangeObserver* observer) {
    if (n < 1 || n > kMaxSectorCount) {
        throw ConsumptionInputError();
    }
    const ExtendedArithmeticScope extended;
    Matrix w(n), b(n), s(n);
    std::vector<double> y(static_cast<std::size_t>(n)), x(static_cast<std::size_t>(n));
    GrossOutputFigures figures;
    figures.n = n;

    // Read A, row by row, into W.
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            if (!ReadCell(cells, j, i, separator, w(i, j))) {
                throw ConsumptionInputError();
            }
        }
    }
    figures.directCosts = w.Values();

    // Read Y from the last column.
    for (int i = 0; i < n; ++i) {
        if (!ReadCell(cells, n, i, separator, y[static_cast<std::size_t>(i)])) {
            throw FinalProductInputError();
        }
    }

    // Form E - A in W.
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            const Extended unit = i == j ? 1.0 : 0.0;
            w(i, j) = Store(unit - w(i, j));
        }
    }

    // Invert by exchange steps, pivots on the diagonal in order and never searched for.
    figures.pivots.reserve(static_cast<std::size_t>(n));
    for (int j = 0; j < n; ++j) {
        figures.pivots.push_back(ExchangeStep(j, n, w, b, sharing));
        if (observer != nullptr) {
            observer->AfterStep(j, figures.pivots.back(), w.Values());
        }
    }
    s = w;

    // Multiply X = S * Y, the product first and the sum stored after each term.
    for (int i = 0; i < n; ++i) {
        double& xi = x[static_cast<std::size_t>(i)];
        xi = 0;
        for (int k = 0; k < n; ++k) {
            xi = Store(Extended(s(i, k)) * y[static_cast<std::size_t>(k)] + xi);
        }
    }

    // Format.
    figures.texts.reserve(x.size());
    for (double value : x) {
        figures.texts.push_back(RealToText(value, separator));
    }
    figures.finalProduct = std::move(y);
    figures.fullCosts = s.Values();
    figures.grossOutput = std::move(x);
    return figures;
}

std::vector<std::string> detail::CalculateGrossOutput(int n, const CellSource& cells,
                                                      char separator) {
    return CalculateGrossOutputFigures(n, cells, separator).texts;
}

} // namespace leontief
