#include "gross_output.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <utility>

#include "stored_elements.h"

namespace leontief {
namespace {

using Cell = std::pair<int, int>; // (column, row)

// A table of cell texts; cells never given read as the empty text. It records every cell the
// calculation asks for, in order.
class Table {
public:
    // Rows are written as they look on screen, but the key is (column, row), so the text at row 0,
    // position 2 is stored under {2, 0}. Rows may differ in length. Empty braces also come here,
    // with no rows, and give a table without cells.
    Table(std::initializer_list<std::vector<std::string>> rows) {
        int row = 0;
        for (const auto& cells : rows) {
            for (int column = 0; column < static_cast<int>(cells.size()); ++column) {
                texts_[{column, row}] = cells[static_cast<std::size_t>(column)];
            }
            ++row;
        }
    }

    std::string operator()(int column, int row) {
        // Logged before the lookup, so a request outside the table leaves a trace too. The lookup
        // uses find, since indexing the map would insert the missing cell.
        asked.emplace_back(column, row);
        const auto found = texts_.find({column, row});
        return found == texts_.end() ? std::string() : found->second;
    }

    void Set(int column, int row, std::string text) { texts_[{column, row}] = std::move(text); }

    // The same table with every '.' written as ','.
    Table WithDecimalComma() const {
        Table copy = *this;
        for (auto& entry : copy.texts_) {
            std::replace(entry.second.begin(), entry.second.end(), '.', ',');
        }
        return copy;
    }

    // Tests read this after the call, so the calculation has to work on this very object and not
    // on a copy. Copying a table copies the log as well; a table is therefore copied before its
    // first use.
    std::vector<Cell> asked;

private:
    std::map<Cell, std::string> texts_;
};

Table FirstExample() {
    return {{"0.2", "0.3", "100"}, {"0.1", "0.4", "200"}};
}
Table SecondExample() {
    return {
        {"0.1", "0.2", "0.1", "100"}, {"0.3", "0.1", "0.2", "150"}, {"0.2", "0.1", "0.3", "200"}};
}

using Texts = std::vector<std::string>;

// For the first table E - A is {0.8, -0.3; -0.1, 0.6} with determinant 0.45, so X_0 = (0.6 * 100 +
// 0.3 * 200) / 0.45 = 266.67 and X_1 = (0.8 * 200 + 0.1 * 100) / 0.45 = 377.78. The texts carry at
// most 15 significant digits and drop trailing zeros.
TEST(CalculateGrossOutput, WorkedExamples) {
    Table first = FirstExample();
    EXPECT_EQ(CalculateGrossOutput(2, first, '.'), (Texts{"266.666666666667", "377.777777777778"}));
    Table second = SecondExample();
    EXPECT_EQ(CalculateGrossOutput(3, second, '.'),
              (Texts{"229.07949790795", "331.589958158996", "398.535564853557"}));
}

TEST(CalculateGrossOutput, WorkedExamplesWithDecimalComma) {
    Table first = FirstExample().WithDecimalComma();
    EXPECT_EQ(CalculateGrossOutput(2, first, ','), (Texts{"266,666666666667", "377,777777777778"}));
    Table second = SecondExample().WithDecimalComma();
    EXPECT_EQ(CalculateGrossOutput(3, second, ','),
              (Texts{"229,07949790795", "331,589958158996", "398,535564853557"}));
    // Numbers typed with the other separator fail in their own block.
    Table dotted = FirstExample();
    EXPECT_THROW(CalculateGrossOutput(2, dotted, ','), ConsumptionInputError);
}

// Evaluated in plain double arithmetic the same steps give X_0 = -889.39393939394; with every
// operation in the extended format and each stored value rounded once it is -889.39393939393926.
TEST(CalculateGrossOutput, ShowsEachExchangeStepAsItStoresIt) {
    // The first worked example step by step: the tables after each exchange step, the last of
    // them the bits of S, and the pivots the figures keep.
    struct Steps final : ExchangeObserver {
        std::vector<int> steps;
        std::vector<double> pivots;
        std::vector<std::vector<double>> tables;
        void AfterStep(int step, double pivot, const std::vector<double>& table) override {
            steps.push_back(step);
            pivots.push_back(pivot);
            tables.push_back(table);
        }
    } observer;
    Table table{{"0.2", "0.3", "100"}, {"0.1", "0.4", "200"}};
    const GrossOutputFigures figures =
        CalculateGrossOutputFigures(2, table, kDefaultDecimalSeparator, nullptr, &observer);
    EXPECT_EQ(observer.steps, (std::vector<int>{0, 1}));
    EXPECT_EQ(observer.pivots, figures.pivots);
    ASSERT_EQ(observer.tables.size(), 2u);
    Texts first;
    for (double value : observer.tables[0]) {
        first.push_back(RealToText(value, '.'));
    }
    EXPECT_EQ(first, (Texts{"1.25", "0.375", "-0.125", "0.5625"}));
    EXPECT_EQ(RealToText(observer.pivots[0], '.'), "0.8");
    EXPECT_EQ(observer.tables[1], figures.fullCosts);
    Table again{{"0.2", "0.3", "100"}, {"0.1", "0.4", "200"}};
    EXPECT_EQ(CalculateGrossOutputFigures(2, again).grossOutput, figures.grossOutput);
}

// Evaluated in plain double arithmetic the same steps give X_0 = -889.39393939394; with every
// operation in the extended format and each stored value rounded once it is -889.39393939393926.
TEST(CalculateGrossOutput, EvaluatesInTheExtendedFormat) {
    Table table = {{"0.7", "0.5", "475"}, {"0.9", "0.6", "207"}};
    // The two evaluations differ in the 15th significant digit, the last one the text shows: plain
    // double would print -889.39393939394.
    EXPECT_EQ(CalculateGrossOutput(2, table, '.'),
              (Texts{"-889.393939393939", "-1483.63636363636"}));
}

TEST(CalculateGrossOutput, ReadsRowByRowThenTheFinalProduct) {
    Table table = FirstExample();
    CalculateGrossOutput(2, table, '.');
    // Pairs are (column, row): both coefficient rows first, then column 2 from top to bottom.
    EXPECT_EQ(table.asked, (std::vector<Cell>{{0, 0}, {1, 0}, {0, 1}, {1, 1}, {2, 0}, {2, 1}}));
}

TEST(CalculateGrossOutput, StopsReadingAtTheFirstBadCell) {
    Table table = {{"0.2", "x", "100"}, {"y", "0.4", "200"}};
    EXPECT_THROW(CalculateGrossOutput(2, table, '.'), ConsumptionInputError);
    // The bad text at {1, 0} ends the reading, so the equally bad "y" at {0, 1} is never asked
    // for.
    EXPECT_EQ(table.asked, (std::vector<Cell>{{0, 0}, {1, 0}}));
}

struct InputCase {
    const char* name;
    Table table;
    // Selects which of the two exception types the case must throw.
    bool consumption; // else final product
};

TEST(CalculateGrossOutput, InputErrorsNameTheirBlock) {
    const InputCase cases[] = {
        {"empty cost cell", {{"0.2", "", "100"}, {"0.1", "0.4", "200"}}, true},
        {"letters", {{"0.2", "0.3", "100"}, {"abc", "0.4", "200"}}, true},
        {"blank inside", {{"0 .2", "0.3", "100"}, {"0.1", "0.4", "200"}}, true},
        {"other separator", {{"0,2", "0.3", "100"}, {"0.1", "0.4", "200"}}, true},
        // a bad final product behind a bad cost cell is never reached
        {"both blocks bad", {{"0.2", "0.3", "?"}, {"0.1", "z", "200"}}, true},
        {"cost beyond a double", {{"1E400", "0.3", "100"}, {"0.1", "0.4", "200"}}, true},
        {"empty final product", {{"0.2", "0.3", "100"}, {"0.1", "0.4", ""}}, false},
        {"final product beyond a double", {{"0.2", "0.3", "-1e309"}, {"0.1", "0.4", "1"}}, false},
    };
    for (const InputCase& c : cases) {
        // The cases are const while answering a request changes the log, so each run works on its
        // own copy.
        Table table = c.table;
        if (c.consumption) {
            EXPECT_THROW(CalculateGrossOutput(2, table, '.'), ConsumptionInputError) << c.name;
        } else {
            EXPECT_THROW(CalculateGrossOutput(2, table, '.'), FinalProductInputError) << c.name;
        }
    }
}

TEST(CalculateGrossOutput, TinyValuesReadAsZero) {
    // 1E-400 lies below the smallest subnormal double, about 4.9e-324. It counts as 0 and is no
    // input error, unlike 1E400; E - A is then the identity and X equals Y.
    Table table = {{"1E-400", "0", "100"}, {"0", "0", "200"}};
    EXPECT_EQ(CalculateGrossOutput(2, table, '.'), (Texts{"100", "200"}));
}

struct FailureCase {
    const char* name;
    Table table;
    const char* message;
};

TEST(CalculateGrossOutput, FloatingPointFailuresInTheirOrder) {
    // Worked pivots: in the first case 1 - 1 = 0 stands under a column entry of -0.5, although the
    // determinant is -0.25. In the third, step 0 leaves 0.5 - 0.25 / 0.5 = 0 as the second pivot.
    // In the fourth, 1E308 / 0.5 = 2E308 exceeds the largest double, about 1.8E308.
    const FailureCase cases[] = {
        // no pivot search: the zero first pivot fails although E - A is invertible
        {"zero first pivot", {{"1", "0.5", "1"}, {"0.5", "0", "1"}}, kDivisionByZeroMessage},
        // step 1 begins with B[0][0] = W[0][0] - (0 * 0) / 0
        {"zero over zero", {{"0", "0", "1"}, {"0", "1", "1"}}, kInvalidOperationMessage},
        {"zero pivot, product not zero",
         {{"0.5", "0.5", "1"}, {"0.5", "0.5", "1"}},
         kDivisionByZeroMessage},
        {"gross output beyond a double",
         {{"0.5", "0", "1E308"}, {"0", "0", "0"}},
         kOverflowMessage},
        // step 0's pivot column W[1][0] / W[0][0] = 1e300 / 2^-52 overflows before step 1
        {"exchange step beyond a double",
         {{"0.9999999999999998", "0", "1"}, {"-1e300", "1", "1"}},
         kOverflowMessage},
    };
    for (const FailureCase& c : cases) {
        Table table = c.table;
        try {
            CalculateGrossOutput(2, table, '.');
            // Reached only when the calculation returns normally; an exception of another type
            // passes the handler and fails the test through the framework.
            ADD_FAILURE() << c.name << ": no failure";
        } catch (const FloatingPointFailure& failure) {
            EXPECT_STREQ(failure.what(), c.message) << c.name;
        }
    }
}

TEST(CalculateGrossOutput, NothingChecksProductivityOrSigns) {
    Table unproductive = {{"0.5", "0.6", "100"}, {"0.7", "0.2", "100"}};
    const Texts x = CalculateGrossOutput(2, unproductive, '.');
    // The determinant is 0.5 * 0.8 - 0.6 * 0.7 = -0.02, so the outputs are near -7000 and -6000.
    // They are returned as ordinary results, and only their sign is checked.
    EXPECT_EQ(x[0].front(), '-');
    EXPECT_EQ(x[1].front(), '-');
    // the diagonal of E - A is 1 - a_ii also for negative and large coefficients
    Table odd = {{"-1", "0", "6"}, {"0", "3", "6"}};
    // 1 - (-1) = 2 gives 6 / 2 = 3, and 1 - 3 = -2 gives 6 / -2 = -3.
    EXPECT_EQ(CalculateGrossOutput(2, odd, '.'), (Texts{"3", "-3"}));
}

TEST(CalculateGrossOutput, SectorCountsOutsideTheTable) {
    Table one = {{"0.5", "3"}};
    EXPECT_EQ(CalculateGrossOutput(1, one, '.'), (Texts{"6"}));

    // The data grid for five sectors has six columns and five rows; cells beyond read empty.
    Table grid{};
    for (int row = 0; row < 5; ++row) {
        for (int column = 0; column < 6; ++column) {
            grid.Set(column, row, "0.1");
        }
    }
    Table six = grid;
    EXPECT_THROW(CalculateGrossOutput(6, six, '.'), ConsumptionInputError);
    // Six sectors find all six columns filled in rows 0 to 4, so the first empty cell is the start
    // of row 5. Seven sectors already miss column 6 in row 0.
    EXPECT_EQ(six.asked.back(), (Cell{0, 5}));
    Table seven = grid;
    EXPECT_THROW(CalculateGrossOutput(7, seven, '.'), ConsumptionInputError);
    EXPECT_EQ(seven.asked.back(), (Cell{6, 0}));

    for (int n : {0, -1, 256, 2147483647}) {
        Table table = FirstExample();
        EXPECT_THROW(CalculateGrossOutput(n, table, '.'), ConsumptionInputError) << n;
        // These counts are refused before any cell is read, with the same exception type as a bad
        // coefficient.
        EXPECT_TRUE(table.asked.empty()) << n;
    }
}

// The calculation from its rules in the extended arithmetic alone, every element by its exact
// route: what the hardware-double elements must give. S row by row, then X.
std::vector<double> ExactFullCostsAndGrossOutput(const std::vector<std::vector<double>>& a,
                                                 const std::vector<double>& y) {
    const std::size_t n = y.size();
    std::vector<std::vector<double>> w(n, std::vector<double>(n));
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = 0; j < n; ++j) {
            w[i][j] = static_cast<double>(Extended(i == j ? 1.0 : 0.0) - a[i][j]);
        }
    }
    for (std::size_t j = 0; j < n; ++j) {
        auto b = w;
        const Extended p = w[j][j];
        for (std::size_t k = 0; k < n; ++k) {
            for (std::size_t c = 0; c < n; ++c) {
                const Extended e = k == j   ? (c == j ? Extended(1.0) : -Extended(w[j][c])) / p
                                   : c == j ? Extended(w[k][j]) / p
                                            : w[k][c] - Extended(w[j][c]) * w[k][j] / p;
                b[k][c] = static_cast<double>(e);
            }
        }
        w = b;
    }
    std::vector<double> x(n, 0.0);
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t k = 0; k < n; ++k) {
            x[i] = static_cast<double>(Extended(w[i][k]) * y[k] + x[i]);
        }
    }
    std::vector<double> all;
    for (const auto& row : w) {
        all.insert(all.end(), row.begin(), row.end());
    }
    all.insert(all.end(), x.begin(), x.end());
    return all;
}

// Where the elements are tried in hardware doubles first, the exact route divides by the
// pivot only from the first element the doubles are not certain of. Step 0 of these tables has
// elements whose exact value lies on the midpoint between two doubles, 1 + 2^-53 (W[k][k] =
// 1 + 2^-52 less 2^-53): for the first, the last element of the step is its only one; for the
// second, two in the step, the later taking the divisor the earlier prepared, with the pivot 0.5.
TEST(CalculateGrossOutput, ExactRouteForTheElementsTheDoublesAreNotCertainOf) {
    const char* kTwoTo26 = "1.490116119384765625E-8";
    const char* kTwoTo27 = "7.450580596923828125E-9";
    const char* kMinusTwoTo52 = "-2.220446049250313080847263336181640625E-16";
    const std::vector<std::vector<std::string>> tables[] = {
        {{"0", kTwoTo26, "1"}, {kTwoTo27, kMinusTwoTo52, "3"}},
        {{"0.5", kTwoTo27, kTwoTo27, "1"},
         {kTwoTo27, kMinusTwoTo52, "0", "2"},
         {kTwoTo27, "0", kMinusTwoTo52, "3"}},
    };
    // The doubles are not certain of the first table's last element of step 0.
    double stored;
    EXPECT_FALSE(stored_elements::Exchange(1 + 0x1p-52, -0x1p-26, -0x1p-27,
                                           stored_elements::Pivot(1.0), stored));
    for (const auto& rows : tables) {
        const std::size_t n = rows.size();
        std::vector<std::vector<double>> a(n, std::vector<double>(n));
        std::vector<double> y(n);
        Table table{};
        for (std::size_t i = 0; i < n; ++i) {
            for (std::size_t j = 0; j <= n; ++j) {
                table.Set(static_cast<int>(j), static_cast<int>(i), rows[i][j]);
                const double value = static_cast<double>(TextToReal(rows[i][j], '.'));
                (j < n ? a[i][j] : y[i]) = value;
            }
        }
        const GrossOutputFigures figures = CalculateGrossOutputFigures(static_cast<int>(n), table);
        std::vector<double> found = figures.fullCosts;
        found.insert(found.end(), figures.grossOutput.begin(), figures.grossOutput.end());
        EXPECT_EQ(found, ExactFullCostsAndGrossOutput(a, y)) << n << " sectors";
    }
}

// An independent check: the gross output solves (E - A) X = Y.
TEST(CalculateGrossOutput, ResultSolvesTheBalanceEquations) {
    std::mt19937 random(7);
    // With at most five sectors a row of coefficients sums to at most 0.9, so E - A stays
    // diagonally dominant and no pivot comes near zero. Products of at least 1 keep the relative
    // tolerance below from vanishing.
    std::uniform_real_distribution<double> coefficient(0.0, 0.18), product(1.0, 1000.0);
    for (int round = 0; round < 200; ++round) {
        const int n = 2 + round % 4;
        const auto size = static_cast<std::size_t>(n);
        std::vector<std::vector<double>> a(size, std::vector<double>(size));
        std::vector<double> y(size);
        Table table{};
        for (std::size_t i = 0; i < size; ++i) {
            for (std::size_t j = 0; j < size; ++j) {
                a[i][j] = coefficient(random);
                table.Set(static_cast<int>(j), static_cast<int>(i), RealToText(a[i][j], '.'));
                // The text holds fewer digits than the double, so the coefficient is read back
                // from it; the check then uses the value the calculation sees. The final product
                // is treated the same way.
                a[i][j] = static_cast<double>(TextToReal(RealToText(a[i][j], '.'), '.'));
            }
            y[i] = static_cast<double>(TextToReal(RealToText(product(random), '.'), '.'));
            table.Set(n, static_cast<int>(i), RealToText(y[i], '.'));
        }
        const Texts texts = CalculateGrossOutput(n, table, '.');
        ASSERT_EQ(texts.size(), size);
        for (std::size_t i = 0; i < size; ++i) {
            // Starts at X_i and subtracts each a_ij * X_j, which leaves row i of (E - A) X, to be
            // compared with y_i. The tolerance leaves room for the rounding of X to text.
            double residual = static_cast<double>(TextToReal(texts[i], '.'));
            for (std::size_t j = 0; j < size; ++j) {
                residual -= a[i][j] * static_cast<double>(TextToReal(texts[j], '.'));
            }
            EXPECT_NEAR(residual, y[i], 1e-9 * y[i]) << "round " << round << " row " << i;
        }
    }
}

} // namespace
} // namespace leontief
