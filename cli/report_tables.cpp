#include "report_tables.h"

#include "number_texts.h"

namespace leontief::cli {

namespace {

std::size_t At(int i, int j, int n) {
    return static_cast<std::size_t>(i) * static_cast<std::size_t>(n) + static_cast<std::size_t>(j);
}

std::string Text(const std::vector<double>& values, int i, char separator) {
    return FigureText(values[static_cast<std::size_t>(i)], separator);
}

Row Header(const Labels& labels) {
    Row header{kCorner};
    header.insert(header.end(), labels.All().begin(), labels.All().end());
    return header;
}

} // namespace

std::string FigureText(double figure, char separator) {
    return figure == kOverflowed ? kOverflowText : RealToText(figure, separator);
}

Labels::Labels(const std::vector<std::string>& names, int n) {
    for (int i = 0; i < n; ++i) {
        const auto at = static_cast<std::size_t>(i);
        labels_.push_back(at < names.size() && !names[at].empty() ? names[at]
                                                                  : std::to_string(i + 1));
    }
}

namespace {

std::vector<Row> MatrixRows(const std::vector<double>& values, const Labels& labels,
                            char separator) {
    const int n = static_cast<int>(labels.All().size());
    std::vector<Row> rows{Header(labels)};
    for (int i = 0; i < n; ++i) {
        Row row{labels[i]};
        for (int j = 0; j < n; ++j) {
            row.push_back(RealToText(values[At(i, j, n)], separator));
        }
        rows.push_back(row);
    }
    return rows;
}

} // namespace

std::vector<Row> FullCostRows(const GrossOutputFigures& f, const Labels& labels, char separator) {
    return MatrixRows(f.fullCosts, labels, separator);
}

std::vector<Row> StepRows(const ExchangeStepTable& step, const Labels& labels, char separator) {
    return MatrixRows(step.table, labels, separator);
}

std::string StepCaption(const ExchangeStepTable& step, char separator) {
    const std::string number = std::to_string(step.step + 1);
    return "Шаг " + number + ": ведущий элемент в строке " + number + ", столбце " + number +
           " равен " + RealToText(step.pivot, separator);
}

std::vector<Row> BalanceRows(const GrossOutputFigures& f, const Balance& b, const Labels& labels,
                             char separator) {
    std::vector<Row> rows{Header(labels)};
    rows[0].push_back("Конечный продукт Y");
    rows[0].push_back("Валовый продукт X");
    for (int i = 0; i < f.n; ++i) {
        Row row{labels[i]};
        for (int j = 0; j < f.n; ++j) {
            row.push_back(FigureText(b.flows[At(i, j, f.n)], separator));
        }
        row.push_back(Text(f.finalProduct, i, separator));
        row.push_back(Text(f.grossOutput, i, separator));
        rows.push_back(row);
    }
    // As a textbook lays the balance out: the material costs of each column, what it adds, and
    // the gross output they sum to, with the totals of Y and X at the end of that row.
    Row intermediate{"Промежуточное потребление"}, added{"Условно чистая продукция"},
        output{"Валовый продукт X"};
    for (int j = 0; j < f.n; ++j) {
        intermediate.push_back(Text(b.intermediateConsumption, j, separator));
        added.push_back(Text(b.valueAdded, j, separator));
        output.push_back(Text(f.grossOutput, j, separator));
    }
    output.push_back(FigureText(b.finalProductTotal, separator));
    output.push_back(FigureText(b.grossOutputTotal, separator));
    rows.push_back(intermediate);
    rows.push_back(added);
    rows.push_back(output);
    return rows;
}

std::vector<Row> GrossOutputRows(const GrossOutputFigures& f, const Labels& labels,
                                 char separator) {
    std::vector<Row> rows{Row{kCorner, "Валовый продукт X"}};
    for (int i = 0; i < f.n; ++i) {
        rows.push_back(Row{labels[i], Text(f.grossOutput, i, separator)});
    }
    return rows;
}

} // namespace leontief::cli
