#include "tables_run.h"

#include <memory>
#include <optional>

#include "balance.h"
#include "csv_input.h"
#include "gross_output.h"
#include "report.h"
#include "table_input.h"

namespace leontief::cli {

namespace {

struct TableResult {
    std::string block;   // for standard output
    std::string failure; // the message, when the table failed
    bool floatingPoint = false;
};

std::string GrossOutputLines(const GrossOutputFigures& figures) {
    std::string text;
    for (const std::string& line : figures.texts) {
        text += line + '\n';
    }
    return text;
}

TableResult Compute(const CommandLine& options, const Table& table, char separator) {
    TableResult result;
    try {
        const int n = options.sectors ? *options.sectors : table.RowCount();
        const GrossOutputFigures figures = CalculateGrossOutputFigures(
            n, [&table](int column, int row) { return table.Cell(column, row); }, separator);
        if (options.output == OutputFormat::kGrossOutput) {
            result.block = GrossOutputLines(figures);
            return result;
        }
        const Balance balance = BalanceOf(figures);
        if (options.output == OutputFormat::kJson) {
            result.block = JsonLine(figures, balance, separator);
        } else {
            const auto& names = options.names.empty() ? table.Names() : options.names;
            result.block =
                GrossOutputLines(figures) + '\n' + ReportText(figures, balance, names, separator);
        }
    } catch (const ConsumptionInputError&) {
        result.failure = "Ошибка при вводе потребления/производства";
    } catch (const FinalProductInputError&) {
        result.failure = "Ошибка при вводе конечного продукта";
    } catch (const FloatingPointFailure& e) {
        result.failure = e.what();
        result.floatingPoint = true;
    }
    return result;
}

// The message as standard error has it: the floating-point messages end with a full stop.
std::string ErrorLine(const TableResult& result) {
    return result.failure + (result.floatingPoint ? ".\n" : "\n");
}

std::unique_ptr<TableReader> ReaderFor(const CommandLine& options, ByteSource& in) {
    if (options.input == InputFormat::kCsv) {
        return std::make_unique<CsvTableReader>(in, options.csvSeparator, options.decimalSeparator);
    }
    return std::make_unique<TabTableReader>(in);
}

} // namespace

RunOutcome RunTables(const CommandLine& options, ByteSource& in, Output& out, std::FILE* errors) {
    const std::unique_ptr<TableReader> reader = ReaderFor(options, in);
    Table current;
    if (!reader->Next(current)) {
        if (!options.sectors) {
            return RunOutcome::kNoRows;
        }
        current = Table(); // the one table, all of its cells empty
    }
    const char separator = reader->DecimalSeparator().value_or(
        options.decimalSeparator.value_or(kDefaultDecimalSeparator));

    // One table ahead, to know whether the input holds several: a lone table's output is the
    // tool's plain one, several tables' blocks are told apart.
    Table next;
    bool more = reader->Next(next);
    const bool several = more;
    bool anyFailed = false;
    for (int number = 1;; ++number) {
        const TableResult result = Compute(options, current, separator);
        std::string block = result.block;
        if (!result.failure.empty()) {
            anyFailed = true;
            const std::string line = ErrorLine(result);
            const std::string shown =
                several ? "table " + std::to_string(number) + ": " + line : line;
            std::fputs(shown.c_str(), errors);
            if (options.output == OutputFormat::kJson) {
                block = JsonErrorLine(result.failure);
            } else if (several) {
                block = line;
            }
        }
        const bool blankLineBefore = number > 1 && options.output != OutputFormat::kJson;
        out.Write((blankLineBefore ? "\n" : "") + block);
        if (!more) {
            break;
        }
        current = std::move(next);
        more = reader->Next(next);
    }
    return anyFailed ? RunOutcome::kTableFailed : RunOutcome::kAllComputed;
}

} // namespace leontief::cli
