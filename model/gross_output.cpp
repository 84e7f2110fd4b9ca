#include "gross_output.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>
#include <utility>

#include "stored_elements.h"
#include "wide_rows.h"

namespace leontief {

namespace {

// An n x n matrix of stored values, indexed [row][column].
class Matrix {
public:
    // n x n, its elements left as they were: whoever uses it writes each before reading it.
    void Resize(int n) {
        n_ = static_cast<std::size_t>(n);
        values_.resize(n_ * n_);
    }
    double& operator()(int row, int column) { return values_[Index(row, column)]; }
    double operator()(int row, int column) const { return values_[Index(row, column)]; }
    double* Row(int row) { return &values_[Index(row, 0)]; }
    const double* Row(int row) const { return &values_[Index(row, 0)]; }
    const std::vector<double>& Values() const { return values_; }

private:
    std::size_t Index(int row, int column) const {
        return static_cast<std::size_t>(row) * n_ + static_cast<std::size_t>(column);
    }
    std::size_t n_ = 0;
    std::vector<double> values_;
};

// W and B of the exchange steps, kept by each thread from one table to the next, so that a
// calculation allocates nothing for its work once a table as large has been computed there.
// Every element is written before it is read: W by reading A, B by every exchange step.
struct WorkArea {
    Matrix w;
    Matrix b;
};

WorkArea& ThreadWorkArea(int n) {
    thread_local WorkArea area;
    area.w.Resize(n);
    area.b.Resize(n);
    return area;
}

// Where the arithmetic is in software, each element is first tried in hardware doubles, which
// give the same double where they are certain of it (stored_elements.h), and otherwise computed
// by its exact extended route. The x87 unit is quicker by itself.
#if defined(LEONTIEF_X87_EXTENDED)
constexpr bool kFastElements = false;
#else
constexpr bool kFastElements = stored_elements::kAvailable;
#endif

// Below this many sectors the steps take each element on its own (SmallExchangeRows), not a row
// computed whole first: by measurement, quicker up to 15 sectors, slower from 16.
constexpr int kSmallTableFrom = 16;

// The arithmetic is done in the extended format and never leaves its range: every operand is
// a finite double, so only a division by zero or the store of a result into a double can fail.
// Both are detected by their values, at the place where the operation happens.
[[noreturn]] void Fail(const char* message) {
    throw FloatingPointFailure(message);
}

// The pivot of an exchange step as the exact route divides by it. Where elements are first
// tried in hardware doubles it is prepared when an element of the step first needs it: for the
// software arithmetic that is a 128-bit division, which a step whose elements are all certain
// never needs. The x87 unit divides every element and needs nothing prepared.
class StepDivisor {
public:
    explicit StepDivisor(double pivot)
        : pivot_(pivot), prepared_(!kFastElements),
          divisor_(Extended(kFastElements ? 0.0 : pivot)) {}
    const Extended::Divisor& operator()() {
        if (!prepared_) {
            divisor_ = Extended::Divisor(pivot_);
            prepared_ = true;
        }
        return divisor_;
    }

private:
    double pivot_;
    bool prepared_;
    Extended::Divisor divisor_; // a zero, which needs nothing prepared, until then
};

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

// The text of a cell into a double by every route of TextToReal; false when it is no number or
// its value is beyond a double.
bool ReadText(const std::string& text, char separator, double& stored) {
    Extended value;
    try {
        value = TextToReal(text, separator);
    } catch (const ConversionError&) {
        return false;
    }
    stored = static_cast<double>(value);
    return !std::isinf(stored);
}

// Reads one cell into a double, as ReadText does. Most texts take the quick route, which throws
// nothing: where exceptions cost on every call that could meet one (WebAssembly's), only the
// other texts pay for them.
bool ReadCell(const detail::CellSource& cells, int column, int row, char separator,
              double& stored) {
    const std::string text = cells.Cell(column, row);
    return TextToDoubleQuickly(text, separator, stored) || ReadText(text, separator, stored);
}

// x / pivot, stored.
template <bool kFused = stored_elements::kFusedByDefault>
double QuotientElement(double x, const stored_elements::Pivot& pivot, StepDivisor& divisor) {
    double stored;
    if (kFastElements && stored_elements::Quotient<kFused>(x, pivot, stored)) {
        return stored;
    }
    return Store(Divide(x, divisor()));
}

// w - (a * b) / pivot, stored by the exact route.
double ExactExchangeElement(double w, double a, double b, const Extended::Divisor& divisor) {
    const Extended product = Extended(a) * b;
    return Store(w - Divide(product, divisor));
}

// Rows first to last - 1 of B for the exchange step with the pivot W[j][j], from W: the pivot
// row -W[j][c] / pivot, the pivot column W[k][j] / pivot, 1 / pivot where they meet, and
// elsewhere W[k][c] - W[j][c] * W[k][j] / pivot. A row of the last kind is first computed whole in
// hardware doubles, then its elements in order, each from those doubles where they were certain
// and by the exact route where not: a failure is still met at the first element that fails.
// The pivot is prepared once for all the rows.
void ExchangeRows(int j, int n, const Matrix& w, Matrix& b, int first, int last) {
    const double p = w(j, j);
    StepDivisor divisor(p);
    const stored_elements::Pivot pivot(p);
    const double* pivotRow = w.Row(j);
    bool certain[kMaxSectorCount];
    for (int k = first; k < last; ++k) {
        double* row = b.Row(k);
        if (k == j) {
            for (int c = 0; c < n; ++c) {
                row[c] = QuotientElement(c == j ? 1.0 : -pivotRow[c], pivot, divisor);
            }
            continue;
        }
        const double* wk = w.Row(k);
        const double wkj = wk[j];
        if (!kFastElements) {
            const Extended::Divisor& exact = divisor();
            for (int c = 0; c < n; ++c) {
                row[c] = c == j ? QuotientElement(wkj, pivot, divisor)
                                : ExactExchangeElement(wk[c], pivotRow[c], wkj, exact);
            }
            continue;
        }
        stored_elements::BestExchangeRow(n, wk, pivotRow, wkj, pivot, row, certain);
        // The few elements the doubles were not certain of, found by a scan for the next false,
        // and the pivot column, in column order.
        for (int c = 0; c < n;) {
            const void* found = std::memchr(certain + c, false, static_cast<std::size_t>(n - c));
            const int next =
                found != nullptr ? static_cast<int>(static_cast<const bool*>(found) - certain) : n;
            if (c <= j && j <= next) {
                row[j] = QuotientElement(wkj, pivot, divisor);
            }
            if (next < n && next != j) {
                row[next] = ExactExchangeElement(wk[next], pivotRow[next], wkj, divisor());
            }
            c = next + 1;
        }
    }
}

// The exchange step of a small table, where the arithmetic is in software: each element in
// hardware doubles and, where they are not certain of it, at once by the exact route, in the
// loops' order. A row of a few elements gains nothing from being computed whole first.
template <bool kFused> void SmallExchangeRows(int j, int n, const Matrix& w, Matrix& b) {
    const double p = w(j, j);
    StepDivisor divisor(p);
    const stored_elements::Pivot pivot(p);
    const double* pivotRow = w.Row(j);
    for (int k = 0; k < n; ++k) {
        double* row = b.Row(k);
        if (k == j) {
            for (int c = 0; c < n; ++c) {
                row[c] = QuotientElement<kFused>(c == j ? 1.0 : -pivotRow[c], pivot, divisor);
            }
            continue;
        }
        const double* wk = w.Row(k);
        const double wkj = wk[j];
        const stored_elements::RowFactor<kFused> factor(wkj, pivot);
        for (int c = 0; c < n; ++c) {
            double stored;
            if (c == j) {
                row[c] = stored_elements::Quotient<kFused>(factor, wkj, pivot, stored)
                             ? stored
                             : Store(Divide(wkj, divisor()));
            } else if (stored_elements::Exchange<kFused>(wk[c], pivotRow[c], factor, stored)) {
                row[c] = stored;
            } else {
                row[c] = ExactExchangeElement(wk[c], pivotRow[c], wkj, divisor());
            }
        }
    }
}

// X = S * Y, the product first and the sum stored after each term. Each X[i] takes its terms
// in order; the rows go side by side, so that their sums, each waiting on its last one, overlap.
// With FMA the sum taken is the fused one, the same double where the doubles are certain
// (stored_elements.h), so that each sum waits on the last for one instruction and the test of
// certainty runs beside the chain. The one failure possible here is the overflow of a stored sum:
// which element meets it first does not change the outcome.
template <bool kFused>
void MultiplyFinalProduct(int n, const Matrix& s, const std::vector<double>& y,
                          std::vector<double>& x) {
    std::fill(x.begin(), x.end(), 0.0);
    for (int k = 0; k < n; ++k) {
        const double yk = y[static_cast<std::size_t>(k)];
        for (int i = 0; i < n; ++i) {
            double& xi = x[static_cast<std::size_t>(i)];
            const double sik = s(i, k);
            double stored;
            const bool certain =
                kFastElements && stored_elements::ProductSum<kFused>(sik, yk, xi, stored);
            if constexpr (kFused) {
                stored = std::fma(sik, yk, xi);
            }
            xi = certain ? stored : Store(Extended(sik) * yk + xi);
        }
    }
}

// On x86-64 the small tables' steps and X = S * Y are built once more for processors with AVX2
// and FMA, as the wide exchange row is (wide_rows.h), and taken where the processor runs that
// row: the same bits either way.
#if defined(__x86_64__) && defined(__GNUC__) && FLT_EVAL_METHOD == 0
#define LEONTIEF_FUSED_BUILDS 1
__attribute__((target("avx2,fma"))) void FusedSmallExchangeRows(int j, int n, const Matrix& w,
                                                                Matrix& b) {
    SmallExchangeRows<true>(j, n, w, b);
}
__attribute__((target("avx2,fma"))) void FusedMultiplyFinalProduct(int n, const Matrix& s,
                                                                   const std::vector<double>& y,
                                                                   std::vector<double>& x) {
    MultiplyFinalProduct<true>(n, s, y, x);
}
#endif

void SmallExchangeStep(int j, int n, const Matrix& w, Matrix& b) {
#if defined(LEONTIEF_FUSED_BUILDS)
    if (stored_elements::HasWideRow()) {
        FusedSmallExchangeRows(j, n, w, b);
        return;
    }
#endif
    SmallExchangeRows<stored_elements::kFusedByDefault>(j, n, w, b);
}

void MultiplyFinalProduct(int n, const Matrix& s, const std::vector<double>& y,
                          std::vector<double>& x) {
#if defined(LEONTIEF_FUSED_BUILDS)
    if (kFastElements && stored_elements::HasWideRow()) {
        FusedMultiplyFinalProduct(n, s, y, x);
        return;
    }
#endif
    MultiplyFinalProduct<stored_elements::kFusedByDefault>(n, s, y, x);
}

// The rows shared out: each range stops at its first failure, and the failure of the lowest
// range is the one the loops in order would have met first, the ranges being apart. A range is
// computed by one call, so that its pivot is prepared once for it (once a step where the rows
// are not shared out after all).
void ShareExchangeRows(int j, int n, const Matrix& w, Matrix& b, RowSharing& sharing) {
    std::mutex mutex;
    int failedRow = n;
    std::string failure;
    sharing.ShareRows(n, [&](int first, int last) {
        const ExtendedArithmeticScope extended; // the thread may be any
        try {
            ExchangeRows(j, n, w, b, first, last);
        } catch (const FloatingPointFailure& e) {
            const std::lock_guard<std::mutex> lock(mutex);
            if (first < failedRow) {
                failedRow = first;
                failure = e.what();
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
    if (kFastElements && n < kSmallTableFrom) {
        SmallExchangeStep(j, n, w, b);
    } else if (sharing != nullptr && n >= kSharedRowsFrom) {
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
    GrossOutputFigures figures;
    CalculateGrossOutputFigures(n, cells, separator, figures, sharing, observer);
    return figures;
}

void detail::CalculateGrossOutputFigures(int n, const CellSource& cells, char separator,
                                         GrossOutputFigures& figures, RowSharing* sharing,
                                         ExchangeObserver* observer) {
    if (n < 1 || n > kMaxSectorCount) {
        throw ConsumptionInputError();
    }
    const ExtendedArithmeticScope extended;
    WorkArea& area = ThreadWorkArea(n);
    Matrix& w = area.w;
    Matrix& b = area.b;
    // Y and X are read and computed where the figures keep them, every element written first.
    std::vector<double>& y = figures.finalProduct;
    std::vector<double>& x = figures.grossOutput;
    y.resize(static_cast<std::size_t>(n));
    x.resize(static_cast<std::size_t>(n));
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

    // Form E - A in W. 1 - a is a * -1 + 1, the product an exact negation. 0 - a is exact in
    // either format, -a or, for a zero, +0: the doubles give it.
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            double stored;
            if (i != j) {
                w(i, j) = kFastElements ? 0.0 - w(i, j) : Store(Extended(0.0) - w(i, j));
            } else {
                w(i, j) = kFastElements && stored_elements::ProductSum(w(i, j), -1.0, 1.0, stored)
                              ? stored
                              : Store(Extended(1.0) - w(i, j));
            }
        }
    }

    // Invert by exchange steps, pivots on the diagonal in order and never searched for.
    figures.pivots.clear();
    figures.pivots.reserve(static_cast<std::size_t>(n));
    for (int j = 0; j < n; ++j) {
        figures.pivots.push_back(ExchangeStep(j, n, w, b, sharing));
        if (observer != nullptr) {
            observer->AfterStep(j, figures.pivots.back(), w.Values());
        }
    }
    const Matrix& s = w;

    MultiplyFinalProduct(n, s, y, x);

    // Format, each text into the room its string already has.
    figures.texts.resize(x.size());
    for (std::size_t i = 0; i < x.size(); ++i) {
        RealToText(x[i], separator, figures.texts[i]);
    }
    figures.fullCosts = s.Values();
}

std::vector<std::string> detail::CalculateGrossOutput(int n, const CellSource& cells,
                                                      char separator) {
    return CalculateGrossOutputFigures(n, cells, separator).texts;
}

} // namespace leontief
