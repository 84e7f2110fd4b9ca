#include "gross_output.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace leontief {
namespace {

// Ranges of a few rows, the last first, each on a thread of its own: any order a team of
// threads could finish them in.
class BackwardsOnThreads final : public RowSharing {
public:
    void ShareRows(int n, const std::function<void(int, int)>& rows) override {
        ++steps;
        std::vector<std::thread> threads;
        for (int last = n; last > 0; last -= 5) {
            threads.emplace_back([&rows, last] { rows(std::max(0, last - 5), last); });
        }
        for (std::thread& thread : threads) {
            thread.join();
        }
    }
    int steps = 0;
};

// A table of n sectors with a_ij = (i + 2j mod 7) / (8n) and y_i = i + 1, some cells replaced.
std::vector<std::vector<std::string>> Table(int n) {
    std::vector<std::vector<std::string>> rows(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            rows[static_cast<std::size_t>(i)].push_back(std::to_string((i + 2 * j) % 7) + "E-3");
        }
        rows[static_cast<std::size_t>(i)].push_back(std::to_string(i + 1));
    }
    return rows;
}

std::string Outcome(const std::vector<std::vector<std::string>>& rows, RowSharing* sharing) {
    auto cell = [&rows](int column, int row) {
        return rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
    };
    try {
        const GrossOutputFigures f =
            CalculateGrossOutputFigures(static_cast<int>(rows.size()), cell, '.', sharing);
        std::string all;
        for (double s : f.fullCosts) {
            all += RealToText(s, '.') + ' ';
        }
        for (const std::string& x : f.texts) {
            all += x + ' ';
        }
        return all;
    } catch (const FloatingPointFailure& e) {
        return e.what();
    }
}

TEST(RowSharing, SameBitsAndSameFailureWhateverTheOrderOfTheRows) {
    auto big = Table(70);
    auto zeroPivot = Table(70);
    zeroPivot[0][0] = "1"; // step 0 divides by zero in every row
    auto overflow = Table(70);
    // Row 60 overflows in step 0 with 1E300 * 1E300; rows 3 and 40 only with 1E200 * 1E300, so
    // the calculation in order meets an overflow first in row 3.
    overflow[0][5] = "-1E300";
    overflow[60][0] = "-1E300";
    overflow[3][0] = "-1E200";
    overflow[40][0] = "-1E200";
    // Step 1's pivot is 0: row 0 meets 0 / 0 first, the rows from 2 on a non-zero product over
    // it; in order the invalid operation comes first.
    auto mixed = Table(70);
    mixed[0][1] = "0";
    mixed[1][1] = "1";
    EXPECT_EQ(Outcome(zeroPivot, nullptr), kDivisionByZeroMessage);
    EXPECT_EQ(Outcome(mixed, nullptr), kInvalidOperationMessage);
    EXPECT_EQ(Outcome(overflow, nullptr), kOverflowMessage);
    for (const auto& rows : {big, zeroPivot, mixed, overflow}) {
        BackwardsOnThreads sharing;
        EXPECT_EQ(Outcome(rows, &sharing), Outcome(rows, nullptr));
        EXPECT_GE(sharing.steps, 1);
    }
    // Small tables are not shared out.
    BackwardsOnThreads unused;
    Outcome(Table(kSharedRowsFrom - 1), &unused);
    EXPECT_EQ(unused.steps, 0);
}

} // namespace
} // namespace leontief
