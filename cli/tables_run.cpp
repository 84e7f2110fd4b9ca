#include "tables_run.h"

#include <memory>
#include <optional>

#include "balance.h"
#include "csv_input.h"
#include "gross_output.h"
#include "pivot_bounds.h"
#include "report.h"
#include "shown_text.h"
#include "table_input.h"

namespace leontief::cli {

namespace {

struct TableResult {
    std::string block;   // for standard output
    std::string failure; // the message, when the table failed
    bool floatingPoint = false;
    std::optional<CellAt> cell; // the cell an input error is in
    std::string hint;           // after the cell
    std::string note;           // a line of the report about the failure
};

std::string GrossOutputLines(const GrossOutputFigures& figures) {
    std::string text;
    for (const std::string& line : figures.texts) {
        text += line + '\n';
    }
    return text;
}

bool IsNumber(const std::string& text, char separator) {
    try {
        (void)TextToReal(text, separator);
        return true;
    } catch (const ConversionError&) {
        return false;
    }
}

// Read as the calculation reads them; only for a table whose every cell has read.
std::vector<double> StoredCosts(const Table& table, int n, char separator) {
    std::vector<double> costs;
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            costs.push_back(static_cast<double>(TextToReal(table.Cell(j, i), separator)));
        }
    }
    return costs;
}

// What the report says when the exchange steps met a zero pivot: an exact zero of the table as
// stored (a leading principal minor of E - A is 0), or a value lost in the rounding of a table
// that, as written, lies at the border.
std::string ZeroPivotNote(const Table& table, int n, char separator) {
    const std::vector<double> costs = StoredCosts(table, n, separator);
    bool nonNegative = true;
    for (double a : costs) {
        nonNegative = nonNegative && a >= 0;
    }
    const std::string verdict = nonNegative ? ", поэтому A непродуктивна.\n" : ".\n";
    const std::vector<PivotBounds> stored = BoundPivots(n, costs, CostsTaken::kAsStored);
    if (SignOf(stored.back()) == PivotSign::kZero) {
        const std::string step = std::to_string(stored.size());
        return (stored.size() == static_cast<std::size_t>(n)
                    ? "Матрица E − A вырождена: ведущий элемент шага " + step + " равен нулю"
                    : "Ведущий элемент шага " + step + " равен нулю: главный минор порядка " +
                          step + " матрицы E − A равен нулю") +
               verdict;
    }
    const std::vector<PivotBounds> written = BoundPivots(n, costs, CostsTaken::kAsWritten);
    if (SignOf(written.back()) != PivotSign::kUncertain) {
        return {};
    }
    return "Ведущий элемент шага " + std::to_string(written.size()) +
           " обратился в нуль при округлении" +
           (nonNegative ? ": матрица A на границе продуктивности в пределах точности расчёта.\n"
                        : ".\n");
}

TableResult Compute(const CommandLine& options, const Table& table, char separator) {
    TableResult result;
    const int n = options.sectors ? *options.sectors : table.RowCount();
    std::optional<CellAt> asked;
    auto reader = [&table, &asked](int column, int row) {
        asked = CellAt{column, row, table.Cell(column, row)};
        return asked->text;
    };
    try {
        if (n >= 1 && n <= kMaxSectorCount) {
            if (std::optional<CellAt> beyond = table.FirstCellBeyond(n + 1, n)) {
                result.failure = "Ячейка за столбцом конечного продукта";
                result.cell = std::move(beyond);
                return result;
            }
        }
        const GrossOutputFigures figures = CalculateGrossOutputFigures(n, reader, separator);
        if (options.output == OutputFormat::kGrossOutput) {
            result.block = GrossOutputLines(figures);
            return result;
        }
        const Balance balance = BalanceOf(figures);
        const auto& names = options.names.empty() ? table.Names() : options.names;
        if (options.output == OutputFormat::kJson) {
            result.block = JsonLine(figures, balance, names, separator);
        } else {
            result.block =
                GrossOutputLines(figures) + '\n' + ReportText(figures, balance, names, separator);
        }
    } catch (const ConsumptionInputError&) {
        result.failure = "Ошибка при вводе потребления/производства";
        result.cell = asked;
    } catch (const FinalProductInputError&) {
        result.failure = "Ошибка при вводе конечного продукта";
        result.cell = asked;
    } catch (const FloatingPointFailure& e) {
        result.failure = e.what();
        result.floatingPoint = true;
        if (options.output == OutputFormat::kReport && e.what() != std::string(kOverflowMessage)) {
            result.note = ZeroPivotNote(table, n, separator);
        }
    }
    if (result.cell && separator != ',' && result.cell->text.find(',') != std::string::npos &&
        IsNumber(result.cell->text, ',')) {
        result.hint = " (с --decimal-separator , это число)";
    }
    return result;
}

// The message; an input error names its cell, and its table when there are several.
std::string ErrorText(const TableResult& result, int number, bool several) {
    std::string line = result.failure;
    if (result.cell) {
        line += ": ";
        if (several) {
            line += "таблица " + std::to_string(number) + ", ";
        }
        line += "строка " + std::to_string(result.cell->row + 1) + ", столбец " +
                std::to_string(result.cell->column + 1) + ": «" + CellExcerpt(result.cell->text) +
                "»" + result.hint;
    }
    return line;
}

// The message as standard error has it: the floating-point messages end with a full stop.
std::string ErrorLine(const TableResult& result, int number, bool several) {
    return ErrorText(result, number, several) + (result.floatingPoint ? ".\n" : "\n");
}

std::unique_ptr<TableReader> ReaderFor(const CommandLine& options, ByteSource& in) {
    if (options.input == InputFormat::kCsv) {
        return std::make_unique<CsvTableReader>(in, options.csvSeparator, options.decimalSeparator,
                                                InputLimits{}, options.encoding);
    }
    return std::make_unique<TabTableReader>(in, InputLimits{}, options.encoding);
}

// The source as the tables are read from it: what is written is flushed before every read,
// which may wait for a user typing.
class FlushingSource final : public ByteSource {
public:
    FlushingSource(ByteSource& in, Output& out) : in_(in), out_(out) {}

    std::size_t Read(char* buffer, std::size_t size) override {
        out_.Flush();
        return in_.Read(buffer, size);
    }

private:
    ByteSource& in_;
    Output& out_;
};

class Writer {
public:
    Writer(const CommandLine& options, Output& out, std::FILE* errors)
        : options_(options), out_(out), errors_(errors) {}

    // Writes the block of table number; several: the input holds more than one table.
    void Write(const TableResult& result, int number, bool several) {
        std::string block = result.block;
        if (!result.failure.empty()) {
            anyFailed_ = true;
            // Standard error names the table before the message already.
            const std::string line = ErrorLine(result, number, several);
            const std::string shown = several ? "table " + std::to_string(number) + ": " +
                                                    ErrorLine(result, number, false)
                                              : line;
            out_.Flush();
            std::fputs(shown.c_str(), errors_);
            if (options_.output == OutputFormat::kJson) {
                block = JsonErrorLine(ErrorText(result, number, several));
            } else {
                block = (several ? line : "") + result.note;
            }
        }
        const bool blankLineBefore = number > 1 && options_.output != OutputFormat::kJson;
        out_.Write((blankLineBefore ? "\n" : "") + block);
    }

    bool AnyFailed() const { return anyFailed_; }

private:
    const CommandLine& options_;
    Output& out_;
    std::FILE* errors_;
    bool anyFailed_ = false;
};

} // namespace

RunOutcome RunTables(const CommandLine& options, ByteSource& in, Output& out, std::FILE* errors) {
    FlushingSource source(in, out);
    const std::unique_ptr<TableReader> reader = ReaderFor(options, source);
    Table current;
    if (!reader->Next(current)) {
        if (reader->HadByteOrderMark()) {
            throw MalformedInput("the input holds nothing but a UTF-8 byte-order mark");
        }
        if (!options.sectors) {
            return RunOutcome::kNoRows;
        }
        current = Table(); // the one table, all of its cells empty
    }
    const char separator = reader->DecimalSeparator().value_or(
        options.decimalSeparator.value_or(kDefaultDecimalSeparator));

    // A lone table's output is the tool's plain one, several tables' blocks are told apart. A
    // result is written as soon as its table has ended; only a failure of the first table, whose
    // message depends on it, waits to know whether another table follows.
    Writer writer(options, out, errors);
    std::optional<Table> next;
    bool several = false;
    for (int number = 1;; ++number) {
        const TableResult result = Compute(options, current, separator);
        if (number == 1 && !result.failure.empty() && !reader->AtEnd()) {
            Table second;
            try {
                if (reader->Next(second)) {
                    next = std::move(second);
                    several = true;
                }
            } catch (...) {
                writer.Write(result, number, false);
                throw;
            }
        }
        writer.Write(result, number, several);
        if (next) {
            current = std::move(*next);
            next.reset();
        } else if (reader->AtEnd() || !reader->Next(current)) {
            break;
        } else {
            several = true;
        }
    }
    out.Flush();
    return writer.AnyFailed() ? RunOutcome::kTableFailed : RunOutcome::kAllComputed;
}

} // namespace leontief::cli
