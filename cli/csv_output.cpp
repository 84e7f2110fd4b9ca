/*
 * Writes the report's tables as one CSV text. Each table is first laid out as a grid of texts by
 * the row builders shared with the report, then appended as a block with its title in the corner
 * cell. One grid serves all blocks in turn, so each is written out before the next is built.
 */
#include "csv_output.h"

#include "number_texts.h"
#include "report_tables.h"

namespace leontief::cli {

namespace {

constexpr const char* kLineEnd = "\r\n";

std::string Quoted(std::string_view text) {
    std::string field = "\"";
    for (const char c : text) {
        field += c;
        // The quote itself is already added, so this second one doubles it: a"b becomes "a""b".
        if (c == '"') {
            field += '"';
        }
    }
    return field + '"';
}

// The first row and the first column are labels, every other cell a number text.
void AppendBlock(std::string& text, const TextGrid& grid, const std::string& title) {
    for (std::size_t r = 0; r < grid.RowCount(); ++r) {
        for (std::size_t c = 0; c < grid.CellCount(r); ++c) {
            if (c > 0) {
                text += kCsvOutputSeparator;
            }
            const std::string_view cell = r == 0 && c == 0 ? title : grid.Cell(r, c);
            if (r == 0 || c == 0) {
                text += Quoted(cell);
            } else if (cell != kOverflowText) {
                // An overflowed number leaves its field empty, but the separator before it stays,
                // so later columns keep their places.
                text += cell;
            }
        }
        text += kLineEnd;
    }
}

} // namespace

std::string CsvTables(const GrossOutputFigures& figures, const Balance& balance,
                      const std::vector<std::string>& names, char separator,
                      const std::vector<ExchangeStepTable>* steps) {
    const Labels labels(names, figures.n);
    TextGrid grid;
    std::string text;
    FullCostRows(figures, labels, separator, grid);
    AppendBlock(text, grid, "S = (E − A)⁻¹");
    text += kLineEnd;
    // A null steps becomes an empty list, and the loop adds no block.
    for (const ExchangeStepTable& step : steps ? *steps : std::vector<ExchangeStepTable>{}) {
        StepRows(step, labels, separator, grid);
        AppendBlock(text, grid, StepCaption(step, separator));
        text += kLineEnd;
    }
    BalanceRows(figures, balance, labels, separator, nullptr, grid);
    AppendBlock(text, grid, "Межотраслевой баланс");
    text += kLineEnd;
    GrossOutputRows(figures, labels, separator, grid);
    AppendBlock(text, grid, "Валовый продукт X");
    return text;
}

std::string CsvMessage(const std::string& message) {
    return Quoted(message) + kLineEnd;
}

} // namespace leontief::cli
