#include "csv_output.h"

#include "number_texts.h"
#include "report_tables.h"

namespace leontief::cli {

namespace {

constexpr const char* kLineEnd = "\r\n";

std::string Quoted(const std::string& text) {
    std::string field = "\"";
    for (const char c : text) {
        field += c;
        if (c == '"') {
            field += '"';
        }
    }
    return field + '"';
}

// The first row and the first column are labels, every other cell a number text.
std::string Block(std::vector<Row> rows, const std::string& title) {
    rows[0][0] = title;
    std::string text;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            if (c > 0) {
                text += kCsvOutputSeparator;
            }
            const std::string& cell = rows[r][c];
            text += r == 0 || c == 0 ? Quoted(cell) : cell == kOverflowText ? "" : cell;
        }
        text += kLineEnd;
    }
    return text;
}

} // namespace

std::string CsvTables(const GrossOutputFigures& figures, const Balance& balance,
                      const std::vector<std::string>& names, char separator,
                      const std::vector<ExchangeStepTable>* steps) {
    const Labels labels(names, figures.n);
    std::string stepBlocks;
    for (const ExchangeStepTable& step : steps ? *steps : std::vector<ExchangeStepTable>{}) {
        stepBlocks +=
            Block(StepRows(step, labels, separator), StepCaption(step, separator)) + kLineEnd;
    }
    return Block(FullCostRows(figures, labels, separator), "S = (E − A)⁻¹") + kLineEnd +
           stepBlocks +
           Block(BalanceRows(figures, balance, labels, separator), "Межотраслевой баланс") +
           kLineEnd + Block(GrossOutputRows(figures, labels, separator), "Валовый продукт X");
}

std::string CsvMessage(const std::string& message) {
    return Quoted(message) + kLineEnd;
}

} // namespace leontief::cli
