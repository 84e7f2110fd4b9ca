// The whole calculation over arbitrary cell texts and counts. Input: four header bytes (the
// sector count's choice, the decimal separator, the mode, one ignored byte, by convention a line
// break), then the cell texts, one per line, row by row: cell (j, i) is text i * (n + 1) + j.
// A cell beyond the texts reads as the empty text, as in the data grid, or, in the filling
// mode and for up to 32 sectors, as the texts over again.
//
// Built as fuzz_gross_output_large (FUZZ_BUILT_TABLES), the target builds its table instead from
// a few bytes, so that large tables reach the whole calculation too: after the header (the first
// byte unused) n (1 to 255, the byte plus one), the kind of the coefficients, an 8-byte seed, the
// index of one cell (2 bytes, taken modulo the cell count) and that cell's text, the rest of the
// input. The other cells are number texts drawn from the seed. Its own corpus and run keep the
// slow large tables from crowding out the many small ones of the plain target.
//
// A reference calculation, done here from the rules with its own extended arithmetic, gives the
// outcome, the cells to be read and in which order, and the result texts.
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "balance.h"
#include "fuzz_support.h"
#include "gross_output.h"

namespace {

// Zero, one, the table's 2 to 5, the first counts beyond, the largest accepted and beyond, and
// negatives; the digits '0' to '9' choose 0, 1, 2, 3, 4, 5, 6, 255, 256 and -1.
constexpr int kCounts[32] = {INT_MIN, -256, -2,  7,  8, 10, 16, INT_MAX, 254, 2,   3,
                             4,       5,    2,   3,  1, 0,  1,  2,       3,   4,   5,
                             6,       255,  256, -1, 2, 3,  4,  5,       32,  -255};

enum class Outcome { kResults, kConsumptionInput, kFinalProductInput, kFloatingPoint };

struct Calculation {
    Outcome outcome = Outcome::kResults;
    std::vector<std::string> texts;
    std::string message;
    std::vector<std::pair<int, int>> reads; // (column, row), in the order asked
};

class Table {
public:
    Table(int n, std::vector<std::string> texts, bool fill)
        : n_(n), texts_(std::move(texts)), fill_(fill) {}

    std::string Text(int column, int row) const {
        const std::size_t index = static_cast<std::size_t>(row) * static_cast<std::size_t>(n_ + 1) +
                                  static_cast<std::size_t>(column);
        if (index < texts_.size()) {
            return texts_[index];
        }
        return fill_ && !texts_.empty() ? texts_[index % texts_.size()] : std::string();
    }

private:
    int n_;
    std::vector<std::string> texts_;
    bool fill_;
};

// splitmix64: a fixed, well-mixed sequence from any seed.
class Draw {
public:
    explicit Draw(std::uint64_t seed) : state_(seed) {}
    std::uint64_t Next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15u);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
        return z ^ (z >> 31);
    }

private:
    std::uint64_t state_;
};

std::string Digits(std::uint64_t value, int count) {
    std::string digits(static_cast<std::size_t>(count), '0');
    for (int k = count - 1; k >= 0; --k, value /= 10) {
        digits[static_cast<std::size_t>(k)] = static_cast<char>('0' + value % 10);
    }
    return digits;
}

// A coefficient text of the kind chosen: 0 small enough for column sums below 1 (productive),
// 1 up to twice that (near the border), 2 of either sign up to 1, 3 any sign and magnitudes far
// apart (1E-30 to 1E30).
std::string Coefficient(Draw& draw, int kind, int n, char separator) {
    const std::uint64_t r = draw.Next();
    switch (kind) {
    case 0:
    case 1: {
        // 0.dddddd scaled to below (kind + 1) / n by the digits kept after leading zeros.
        const std::uint64_t limit =
            (static_cast<std::uint64_t>(kind) + 1) * 1000000u / static_cast<std::uint64_t>(n);
        return std::string("0") + separator + Digits(r % (limit + 1), 6);
    }
    case 2:
        return std::string(r & 1 ? "-" : "") + "0" + separator + Digits((r >> 1) % 1000000, 6);
    default: {
        const int exponent = static_cast<int>((r >> 20) % 61) - 30;
        return std::string(r & 1 ? "-" : "") + Digits((r >> 1) % 10, 1) + separator +
               Digits((r >> 5) % 1000, 3) + "E" + std::to_string(exponent);
    }
    }
}

// The texts of a built table, row by row, the final product last in each row.
std::vector<std::string> BuiltTexts(const std::uint8_t* data, std::size_t size, int& n,
                                    char separator) {
    n = data[0] + 1;
    const int kind = data[1] & 3;
    std::uint64_t seed = 0;
    for (int k = 0; k < 8; ++k) {
        seed = seed << 8 | data[2 + k];
    }
    const std::size_t cells = static_cast<std::size_t>(n) * static_cast<std::size_t>(n + 1);
    const std::size_t special = (static_cast<std::size_t>(data[10]) << 8 | data[11]) % cells;
    Draw draw(seed);
    std::vector<std::string> texts;
    texts.reserve(cells);
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            texts.push_back(Coefficient(draw, kind, n, separator));
        }
        texts.push_back(Digits(draw.Next() % 100000, 3) + separator + Digits(draw.Next() % 100, 2));
    }
    if (size > 12) {
        texts[special].assign(reinterpret_cast<const char*>(data) + 12, size - 12);
    }
    return texts;
}

// The reference. A trapped operation of the arithmetic is thrown as its message.
struct Trap {
    const char* message;
};

long double Divide(long double dividend, long double divisor) {
    if (divisor == 0) {
        throw Trap{dividend == 0 ? leontief::kInvalidOperationMessage
                                 : leontief::kDivisionByZeroMessage};
    }
    return dividend / divisor;
}

double Store(long double value) {
    const double stored = static_cast<double>(value);
    if (std::isinf(stored)) {
        throw Trap{leontief::kOverflowMessage};
    }
    return stored;
}

// A cell reads when its text is a number text whose value a double can hold.
bool Read(const Table& table, int column, int row, char separator, Calculation& calculation,
          double& stored) {
    calculation.reads.emplace_back(column, row);
    try {
        stored = static_cast<double>(leontief::TextToReal(table.Text(column, row), separator));
    } catch (const leontief::ConversionError&) {
        return false;
    }
    return !std::isinf(stored);
}

Calculation Reference(int n, const Table& table, char separator) {
    Calculation calculation;
    if (n < 1 || n > leontief::kMaxSectorCount) {
        calculation.outcome = Outcome::kConsumptionInput;
        return calculation;
    }
    const auto size = static_cast<std::size_t>(n);
    std::vector<std::vector<double>> w(size, std::vector<double>(size)), b = w;
    std::vector<double> y(size), x(size);
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            const auto row = static_cast<std::size_t>(i), column = static_cast<std::size_t>(j);
            if (!Read(table, j, i, separator, calculation, w[row][column])) {
                calculation.outcome = Outcome::kConsumptionInput;
                return calculation;
            }
        }
    }
    for (int i = 0; i < n; ++i) {
        if (!Read(table, n, i, separator, calculation, y[static_cast<std::size_t>(i)])) {
            calculation.outcome = Outcome::kFinalProductInput;
            return calculation;
        }
    }
    try {
        for (std::size_t i = 0; i < size; ++i) {
            for (std::size_t j = 0; j < size; ++j) {
                w[i][j] = Store((i == j ? 1.0L : 0.0L) - w[i][j]);
            }
        }
        for (std::size_t j = 0; j < size; ++j) {
            for (std::size_t k = 0; k < size; ++k) {
                for (std::size_t c = 0; c < size; ++c) {
                    const long double pivot = w[j][j];
                    long double value;
                    if (k == j && c == j) {
                        value = Divide(1, pivot);
                    } else if (k == j) {
                        value = Divide(-static_cast<long double>(w[j][c]), pivot);
                    } else if (c == j) {
                        value = Divide(w[k][j], pivot);
                    } else {
                        value =
                            w[k][c] - Divide(static_cast<long double>(w[j][c]) * w[k][j], pivot);
                    }
                    b[k][c] = Store(value);
                }
            }
            w = b;
        }
        for (std::size_t i = 0; i < size; ++i) {
            x[i] = 0;
            for (std::size_t k = 0; k < size; ++k) {
                x[i] = Store(static_cast<long double>(w[i][k]) * y[k] + x[i]);
            }
        }
    } catch (const Trap& trap) {
        calculation.outcome = Outcome::kFloatingPoint;
        calculation.message = trap.message;
        return calculation;
    }
    for (double value : x) {
        calculation.texts.push_back(leontief::RealToText(value, separator));
    }
    return calculation;
}

// The report's figures of a finished calculation: all of them, or the overflow of one.
void CheckBalance(const leontief::GrossOutputFigures& figures) {
    const auto n = static_cast<std::size_t>(figures.n);
    FUZZ_CHECK(figures.pivots.size() == n && figures.fullCosts.size() == n * n);
    leontief::Balance balance;
    try {
        balance = leontief::BalanceOf(figures);
    } catch (const leontief::FloatingPointFailure& failure) {
        FUZZ_CHECK(std::string(failure.what()) == leontief::kOverflowMessage);
        return;
    }
    FUZZ_CHECK(balance.flows.size() == n * n && balance.valueAdded.size() == n);
    FUZZ_CHECK(balance.columnTotals.size() == n && !std::isnan(balance.residual));
    bool negative = false;
    for (double a : figures.directCosts) {
        negative = negative || a < 0;
    }
    // Which verdict is right the exact reference of the tool's tests decides; here, that each
    // names a step of the table and that the criterion is judged for non-negative A alone.
    using leontief::Productivity;
    FUZZ_CHECK((balance.productivity == Productivity::kNotApplicable) == negative);
    const int steps = figures.n;
    FUZZ_CHECK((balance.productivity == Productivity::kNotProductive) ==
               (balance.firstNonPositivePivot >= 0 && balance.firstNonPositivePivot < steps));
    FUZZ_CHECK((balance.productivity == Productivity::kBorder) ==
               (balance.uncertainPivot >= 0 && balance.uncertainPivot < steps));
    FUZZ_CHECK(balance.reliable == (balance.residual <= leontief::kLargestReliableResidual));
    FUZZ_CHECK(balance.reliable == (balance.unreliability == leontief::Unreliability::kNone));
    FUZZ_CHECK(balance.intermediateConsumption.size() == n);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 4) {
        return 0;
    }
    int n = kCounts[data[0] % 32];
    const char separator = static_cast<char>(data[1]);
#ifdef FUZZ_BUILT_TABLES
    constexpr bool build = true;
#else
    constexpr bool build = false;
#endif
    const bool fill = (data[2] & 1) != 0 && n <= 32 && !build;
    const int precisions[4] = {64, 53, 24, 64};
    const int precision = precisions[(data[2] >> 1) & 3];

    std::vector<std::string> texts;
    if (build) {
        if (size < 4 + 12) {
            return 0;
        }
        texts = BuiltTexts(data + 4, size - 4, n, separator);
    } else {
        const std::string_view cells(reinterpret_cast<const char*>(data) + 4, size - 4);
        for (std::size_t begin = 0;;) {
            const std::size_t end = cells.find('\n', begin);
            texts.emplace_back(cells.substr(begin, end - begin));
            if (end == std::string_view::npos) {
                break;
            }
            begin = end + 1;
        }
    }
    const Table table(n, std::move(texts), fill);
    const Calculation expected = Reference(n, table, separator);

    Calculation got;
    // Whether a cell has been asked for already; only cells of the table may be asked for.
    std::vector<bool> asked;
    if (n >= 1 && n <= leontief::kMaxSectorCount) {
        asked.assign(static_cast<std::size_t>(n) * static_cast<std::size_t>(n + 1), false);
    }
    auto reader = [&](int column, int row) {
        FUZZ_CHECK(n >= 1 && n <= leontief::kMaxSectorCount);
        FUZZ_CHECK(column >= 0 && column <= n && row >= 0 && row < n);
        const std::size_t index = static_cast<std::size_t>(row) * static_cast<std::size_t>(n + 1) +
                                  static_cast<std::size_t>(column);
        FUZZ_CHECK(!asked[index]);
        asked[index] = true;
        got.reads.emplace_back(column, row);
        return table.Text(column, row);
    };

    int outcomes = 0;
    const fuzz::FloatingPointControls before;
    {
        const fuzz::LoweredPrecision lowered(precision);
        try {
            const leontief::GrossOutputFigures figures =
                leontief::CalculateGrossOutputFigures(n, reader, separator);
            got.texts = figures.texts;
            got.outcome = Outcome::kResults;
            ++outcomes;
            CheckBalance(figures);
        } catch (const leontief::ConsumptionInputError&) {
            got.outcome = Outcome::kConsumptionInput;
            ++outcomes;
        } catch (const leontief::FinalProductInputError&) {
            got.outcome = Outcome::kFinalProductInput;
            ++outcomes;
        } catch (const leontief::FloatingPointFailure& failure) {
            got.outcome = Outcome::kFloatingPoint;
            got.message = failure.what();
            ++outcomes;
        } catch (...) {
            FUZZ_FAIL("the calculation ends in one of its four outcomes");
        }
        FUZZ_CHECK(lowered.Intact());
    }
    FUZZ_CHECK(fuzz::FloatingPointControls() == before);
    FUZZ_CHECK(outcomes == 1);
    FUZZ_CHECK(got.outcome == expected.outcome);
    FUZZ_CHECK(got.reads == expected.reads);

    switch (got.outcome) {
    case Outcome::kResults:
        FUZZ_CHECK(static_cast<int>(got.texts.size()) == n);
        FUZZ_CHECK(got.texts == expected.texts);
        // A digit or the exponent letter as the separator cannot be told from them.
        if ((separator < '0' || separator > '9') && separator != 'E' && separator != 'e') {
            for (const std::string& text : got.texts) {
                try {
                    (void)leontief::TextToReal(text, separator);
                } catch (const leontief::ConversionError&) {
                    FUZZ_FAIL("a result text reads back as a number");
                }
            }
        }
        break;
    case Outcome::kFloatingPoint:
        FUZZ_CHECK(got.message == leontief::kInvalidOperationMessage ||
                   got.message == leontief::kDivisionByZeroMessage ||
                   got.message == leontief::kOverflowMessage);
        FUZZ_CHECK(got.message == expected.message);
        break;
    default:
        FUZZ_CHECK(got.texts.empty());
        break;
    }
    return 0;
}
