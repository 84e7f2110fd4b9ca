#include "balance.h"

#if defined(__x86_64__) || defined(__i386__)
#include "extended_precision.h"
#endif

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace leontief {
namespace {

using Texts = std::vector<std::string>;
using Rows = std::vector<Texts>;

// A table given row by row, each row a_i0 ... a_i(n-1), y_i.
GrossOutputFigures Calculate(const Rows& rows) {
    return CalculateGrossOutputFigures(
        static_cast<int>(rows.size()),
        [&rows](int column, int row) {
            return rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
        },
        '.');
}

Texts AsTexts(const std::vector<double>& values) {
    Texts texts;
    for (double value : values) {
        texts.push_back(RealToText(value, '.'));
    }
    return texts;
}

const Rows kFirstExample = {{"0.2", "0.3", "100"}, {"0.1", "0.4", "200"}};
const Rows kSecondExample = {
    {"0.1", "0.2", "0.1", "100"}, {"0.3", "0.1", "0.2", "150"}, {"0.2", "0.1", "0.3", "200"}};

TEST(GrossOutputFigures, KeepWhatTheExchangeStepsFound) {
    const GrossOutputFigures f = Calculate(kFirstExample);
    EXPECT_EQ(f.pivots, (std::vector<double>{0.8, 0.5625}));
    EXPECT_EQ(AsTexts(f.fullCosts), (Texts{"1.33333333333333", "0.666666666666667",
                                           "0.222222222222222", "1.77777777777778"}));
    EXPECT_EQ(f.texts, (Texts{"266.666666666667", "377.777777777778"}));
    EXPECT_EQ(AsTexts(f.grossOutput), f.texts);
    EXPECT_EQ(f.directCosts, (std::vector<double>{0.2, 0.3, 0.1, 0.4}));
    EXPECT_EQ(f.finalProduct, (std::vector<double>{100, 200}));
    // The figures come from the same calculation as the plain texts.
    auto second = [](int column, int row) {
        return kSecondExample[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
    };
    EXPECT_EQ(Calculate(kSecondExample).texts, CalculateGrossOutput(3, second, '.'));
}

// One figures object refilled by tables of other sizes, a failed one among them, holds what a
// fresh calculation of the last table holds: nothing is left over from an earlier table.
TEST(GrossOutputFigures, RefilledInPlaceAsFreshOnes) {
    const Rows failing = {{"0.1", "x", "1"}, {"0.1", "0.1", "1"}};
    GrossOutputFigures kept;
    for (const Rows* rows :
         {&kSecondExample, &failing, &kFirstExample, &kSecondExample, &kFirstExample}) {
        try {
            CalculateGrossOutputFiguresInto(
                kept, static_cast<int>(rows->size()),
                [rows](int column, int row) {
                    return (*rows)[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
                },
                '.');
        } catch (const ConsumptionInputError&) {
            EXPECT_EQ(rows, &failing);
            continue;
        }
        const GrossOutputFigures fresh = Calculate(*rows);
        EXPECT_EQ(kept.n, fresh.n);
        EXPECT_EQ(kept.directCosts, fresh.directCosts);
        EXPECT_EQ(kept.finalProduct, fresh.finalProduct);
        EXPECT_EQ(kept.pivots, fresh.pivots);
        EXPECT_EQ(kept.fullCosts, fresh.fullCosts);
        EXPECT_EQ(kept.grossOutput, fresh.grossOutput);
        EXPECT_EQ(kept.texts, fresh.texts);
    }
}

// The expected figures are the exact rational ones written with 15 digits (X_2 of the second
// example is 398.5355648535564853..., which the calculation rounds up in its last place, so
// the flow a_22 X_2 ends in 7 here and its value added is the same either way).
TEST(Balance, WorkedExamplesCellByCell) {
    const Balance first = BalanceOf(Calculate(kFirstExample));
    EXPECT_EQ(AsTexts(first.flows), (Texts{"53.3333333333333", "113.333333333333",
                                           "26.6666666666667", "151.111111111111"}));
    EXPECT_EQ(AsTexts(first.valueAdded), (Texts{"186.666666666667", "113.333333333333"}));
    EXPECT_EQ(AsTexts(first.columnTotals), (Texts{"266.666666666667", "377.777777777778"}));
    EXPECT_EQ(RealToText(first.finalProductTotal, '.'), "300");
    EXPECT_EQ(RealToText(first.grossOutputTotal, '.'), "644.444444444444");

    const Balance second = BalanceOf(Calculate(kSecondExample));
    EXPECT_EQ(AsTexts(second.flows),
              (Texts{"22.907949790795", "66.3179916317992", "39.8535564853557", "68.7238493723849",
                     "33.1589958158996", "79.7071129707113", "45.81589958159", "33.1589958158996",
                     "119.560669456067"}));
    EXPECT_EQ(AsTexts(second.valueAdded),
              (Texts{"91.6317991631799", "198.953974895397", "159.414225941423"}));
    EXPECT_EQ(AsTexts(second.columnTotals),
              (Texts{"229.07949790795", "331.589958158996", "398.535564853557"}));
    EXPECT_EQ(RealToText(second.finalProductTotal, '.'), "450");
    EXPECT_EQ(RealToText(second.grossOutputTotal, '.'), "959.205020920502");
}

TEST(Balance, FiguresAreTheExtendedFormatRoundedOnce) {
    const GrossOutputFigures f = Calculate(kSecondExample);
    const Balance b = BalanceOf(f);
    for (int j = 0; j < 3; ++j) {
        Extended added = f.grossOutput[static_cast<std::size_t>(j)];
        for (int i = 0; i < 3; ++i) {
            const auto at = static_cast<std::size_t>(i * 3 + j);
            EXPECT_EQ(b.flows[at], static_cast<double>(Extended(f.directCosts[at]) *
                                                       f.grossOutput[static_cast<std::size_t>(j)]));
            added -= b.flows[at];
        }
        EXPECT_EQ(b.valueAdded[static_cast<std::size_t>(j)], static_cast<double>(added));
    }
}

TEST(Balance, ResidualIsTinyForASolvedTable) {
    for (const Rows& rows : {kFirstExample, kSecondExample}) {
        const Balance b = BalanceOf(Calculate(rows));
        EXPECT_GE(b.residual, 0);
        EXPECT_NE(b.residual, kOverflowed);
    }
    // With Y zero, X is zero and so is the difference, not 0 / 0.
    EXPECT_EQ(BalanceOf(Calculate({{"0.2", "0.3", "0"}, {"0.1", "0.4", "0"}})).residual, 0);
}

struct VerdictCase {
    const char* name;
    Rows rows;
    Productivity productivity;
    int firstNonPositivePivot;
    int firstColumnNotBelowOne;
    std::vector<int> negativeOutputs;
};

TEST(Balance, ProductivityVerdict) {
    const VerdictCase cases[] = {
        {"productive, columns below 1", kFirstExample, Productivity::kProductive, -1, -1, {}},
        // Column 0 sums to 1.1, yet every leading minor is positive: the column condition is only
        // sufficient.
        {"productive, a column of 1.1",
         {{"0.9", "0", "1"}, {"0.2", "0.5", "1"}},
         Productivity::kProductive,
         -1,
         0,
         {}},
        // Second pivot 0.8 - 0.6 * 0.7 / 0.5 = -0.04.
        {"not productive",
         {{"0.5", "0.6", "1"}, {"0.7", "0.2", "1"}},
         Productivity::kNotProductive,
         1,
         0,
         {0, 1}},
        {"first pivot negative", {{"2", "1"}}, Productivity::kNotProductive, 0, 0, {0}},
        {"a negative entry",
         {{"-0.1", "0.2", "1"}, {"0.3", "0.4", "1"}},
         Productivity::kNotApplicable,
         -1,
         -1,
         {}},
    };
    for (const VerdictCase& c : cases) {
        const Balance b = BalanceOf(Calculate(c.rows));
        EXPECT_EQ(b.productivity, c.productivity) << c.name;
        EXPECT_EQ(b.firstNonPositivePivot, c.firstNonPositivePivot) << c.name;
        EXPECT_EQ(b.firstColumnNotBelowOne, c.firstColumnNotBelowOne) << c.name;
        EXPECT_EQ(b.columnSumsBelowOne,
                  c.firstColumnNotBelowOne < 0 && c.productivity != Productivity::kNotApplicable)
            << c.name;
        EXPECT_EQ(b.negativeOutputs, c.negativeOutputs) << c.name;
    }
}

// Columns that sum to exactly 1 in decimal: singular as written, and only the rounding of the
// texts and of the steps makes a pivot 1E-16 rather than 0. No verdict can stand on that, and X
// does not solve the model.
TEST(Balance, AtTheBorderNoVerdictAndNoReliableResult) {
    const Balance border = BalanceOf(Calculate({{"0.07", "0.20", "0.27", "24.2238"},
                                                {"0.86", "0.19", "0.30", "79081.2"},
                                                {"0.07", "0.61", "0.43", "0.0228881"}}));
    EXPECT_EQ(border.productivity, Productivity::kBorder);
    EXPECT_EQ(border.uncertainPivot, 2);
    EXPECT_EQ(border.firstNonPositivePivot, -1);
    EXPECT_FALSE(border.reliable);
    EXPECT_GT(border.residual, kLargestReliableResidual);
    // Near the border but clear of it: rho(A) = 1 - 1E-6.
    const Balance near = BalanceOf(Calculate({{"0.499999", "0.5", "1"}, {"0.5", "0.499999", "1"}}));
    EXPECT_EQ(near.productivity, Productivity::kProductive);
    EXPECT_TRUE(near.reliable);
}

// An unreliable result says why where the cause can be told apart: X so small that the spacing of
// the subnormal doubles alone can put the residual above the threshold, or else E - A nearly
// singular.
TEST(Balance, UnreliableResultSaysItsCause) {
    struct Case {
        const char* name;
        Rows rows;
        Unreliability unreliability;
    };
    const Case cases[] = {
        {"nearly singular",
         {{"0.07", "0.20", "0.27", "24.2238"},
          {"0.86", "0.19", "0.30", "79081.2"},
          {"0.07", "0.61", "0.43", "0.0228881"}},
         Unreliability::kNearlySingular},
        // X = 3.5E-316 has 8 digits; its rounding alone is 2.47E-324 * 1.2 / 2.8E-316 = 1.1E-8.
        {"subnormal X and Y", {{"0.2", "28E-317"}}, Unreliability::kUnderflow},
        {"subnormal, two sectors",
         {{"0.343547", "0.0760908", "45E-318"}, {"0.282957", "0.6685", "32E-318"}},
         Unreliability::kUnderflow},
        // Subnormal but large enough for the check: rounding alone 1E-15.
        {"subnormal, held well enough", {{"0.2", "28E-310"}}, Unreliability::kNone},
    };
    for (const Case& c : cases) {
        const Balance b = BalanceOf(Calculate(c.rows));
        EXPECT_EQ(b.unreliability, c.unreliability) << c.name;
        EXPECT_EQ(b.reliable, c.unreliability == Unreliability::kNone) << c.name;
    }
}

TEST(Balance, IntermediateConsumptionAndValueAddedMakeTheGrossOutput) {
    const Balance b = BalanceOf(Calculate(kFirstExample));
    EXPECT_EQ(AsTexts(b.intermediateConsumption), (Texts{"80", "264.444444444444"}));
    for (std::size_t j = 0; j < 2; ++j) {
        EXPECT_EQ(b.columnTotals[j],
                  static_cast<double>(Extended(b.intermediateConsumption[j]) + b.valueAdded[j]));
    }
}

#if defined(__x86_64__) || defined(__i386__)
// Some runtimes lower the x87 precision control behind a program's back; the report's figures,
// like X, must not change with it, and the caller's control word must come back unchanged.
TEST(Balance, SameBitsWhateverTheCallersPrecision) {
    const GrossOutputFigures f = Calculate(kSecondExample);
    const Balance expected = BalanceOf(f);
    const unsigned short saved = X87ControlWord();
    const unsigned short precisions[] = {0x0000, 0x0200}; // 24 and 53 bits
    for (const unsigned short precision : precisions) {
        const auto lowered = static_cast<unsigned short>((saved & ~0x0300) | precision);
        SetX87ControlWord(lowered);
        const Balance got = BalanceOf(f);
        const unsigned short after = X87ControlWord();
        SetX87ControlWord(saved);
        EXPECT_EQ(after, lowered);
        EXPECT_EQ(got.flows, expected.flows) << precision;
        EXPECT_EQ(got.valueAdded, expected.valueAdded) << precision;
        EXPECT_EQ(got.columnTotals, expected.columnTotals) << precision;
        EXPECT_EQ(got.residual, expected.residual) << precision;
    }
}
#endif

// A singular E - A meets a zero pivot, so the calculation fails before any verdict.
TEST(Balance, SingularTableFailsInTheCalculation) {
    EXPECT_THROW(Calculate({{"0.5", "0.5", "1"}, {"0.5", "0.5", "1"}}), FloatingPointFailure);
}

TEST(Balance, FigureBeyondADoubleIsMarkedAndTheRestStands) {
    // X = (1E300, 1E290) fits, the flows x_10 = 1E10 * X_0 and x_11 = -1E20 * X_1 do not, nor
    // the figures made from them; the residual, summed exactly, is a number.
    const Balance b = BalanceOf(Calculate({{"0", "0", "1E300"}, {"1E10", "-1E20", "0"}}));
    EXPECT_EQ(b.flows, (std::vector<double>{0, 0, kOverflowed, kOverflowed}));
    EXPECT_EQ(b.valueAdded, (std::vector<double>{kOverflowed, kOverflowed}));
    EXPECT_EQ(b.intermediateConsumption, b.valueAdded);
    EXPECT_EQ(b.columnTotals, b.valueAdded);
    EXPECT_NE(b.residual, kOverflowed);
    // The totals of Y and X alone.
    const Balance totals = BalanceOf(Calculate({{"0", "0", "1E308"}, {"0", "0", "1E308"}}));
    EXPECT_EQ(totals.finalProductTotal, kOverflowed);
    EXPECT_EQ(totals.grossOutputTotal, kOverflowed);
    EXPECT_EQ(totals.valueAdded, (std::vector<double>{1E308, 1E308}));
}

// One balance refilled by tables of other sizes and verdicts, overflowed figures and negative
// outputs among them, holds what a fresh balance of the last table holds.
TEST(Balance, RefilledInPlaceAsFreshOnes) {
    const Rows overflowed = {{"0", "0", "1E300"}, {"1E10", "-1E20", "0"}};
    const Rows negative = {{"0.5", "0.6", "1"}, {"0.7", "0.2", "-1"}};
    const Rows border = {{"0.499999", "0.5", "1"}, {"0.5", "0.499999", "1"}};
    Balance kept;
    for (const Rows* rows : {&kSecondExample, &overflowed, &negative, &border, &kFirstExample,
                             &negative, &kSecondExample}) {
        const GrossOutputFigures f = Calculate(*rows);
        BalanceInto(kept, f);
        const Balance fresh = BalanceOf(f);
        EXPECT_EQ(kept.n, fresh.n);
        EXPECT_EQ(kept.flows, fresh.flows);
        EXPECT_EQ(kept.intermediateConsumption, fresh.intermediateConsumption);
        EXPECT_EQ(kept.valueAdded, fresh.valueAdded);
        EXPECT_EQ(kept.columnTotals, fresh.columnTotals);
        EXPECT_EQ(kept.finalProductTotal, fresh.finalProductTotal);
        EXPECT_EQ(kept.grossOutputTotal, fresh.grossOutputTotal);
        EXPECT_EQ(kept.residual, fresh.residual);
        EXPECT_EQ(kept.reliable, fresh.reliable);
        EXPECT_EQ(kept.unreliability, fresh.unreliability);
        EXPECT_EQ(kept.productivity, fresh.productivity);
        EXPECT_EQ(kept.firstNonPositivePivot, fresh.firstNonPositivePivot);
        EXPECT_EQ(kept.uncertainPivot, fresh.uncertainPivot);
        EXPECT_EQ(kept.columnSumsBelowOne, fresh.columnSumsBelowOne);
        EXPECT_EQ(kept.firstColumnNotBelowOne, fresh.firstColumnNotBelowOne);
        EXPECT_EQ(kept.firstColumnSum, fresh.firstColumnSum);
        EXPECT_EQ(kept.negativeOutputs, fresh.negativeOutputs);
    }
}

} // namespace
} // namespace leontief
