// The tables of a computed table's report, as rows of texts, for the aligned report and the CSV.
#pragma once

#include <string>
#include <vector>

#include "balance.h"
#include "gross_output.h"

namespace leontief::cli {

using Row = std::vector<std::string>;

// The sector names as the tables show them: as many as given; sectors without one are shown by
// their number from 1.
class Labels {
public:
    Labels(const std::vector<std::string>& names, int n);
    const std::string& operator[](int i) const { return labels_[static_cast<std::size_t>(i)]; }
    const std::vector<std::string>& All() const { return labels_; }

private:
    std::vector<std::string> labels_;
};

inline constexpr const char* kCorner = "Отрасль";

// A figure of the balance beyond a double is shown as this word (and left empty in CSV).
inline constexpr const char* kOverflowText = "переполнение";
std::string FigureText(double figure, char separator);

// One exchange step as the calculation did it: its number from 0, the pivot W[step][step] at its
// start, and the work matrix after it, n x n row by row.
struct ExchangeStepTable {
    int step = 0;
    double pivot = 0;
    std::vector<double> table;
};

// Each begins with a header row whose first cell is kCorner, and each row after it with a label.
// S = (E - A)^-1.
std::vector<Row> FullCostRows(const GrossOutputFigures& f, const Labels& labels, char separator);
// The work matrix after an exchange step.
std::vector<Row> StepRows(const ExchangeStepTable& step, const Labels& labels, char separator);
// What a step did, in the report's words: "Шаг 1: ведущий элемент в строке 1, столбце 1 равен 0.8".
std::string StepCaption(const ExchangeStepTable& step, char separator);
// The flows with Y and X, then intermediate consumption, value added and gross output.
std::vector<Row> BalanceRows(const GrossOutputFigures& f, const Balance& b, const Labels& labels,
                             char separator);
// X beside the labels.
std::vector<Row> GrossOutputRows(const GrossOutputFigures& f, const Labels& labels, char separator);

} // namespace leontief::cli
