#include "tables_run.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "balance.h"
#include "console_text.h"
#include "csv_input.h"
#include "csv_output.h"
#include "gross_output.h"
#include "ordered_work.h"
#include "pivot_bounds.h"
#include "report.h"
#include "row_team.h"
#include "shown_text.h"
#include "table_input.h"
#include "text_encoding.h"

namespace leontief::cli {

namespace {

// The failure of a direct cost that does not read, and of a sector count out of range.
constexpr const char* kConsumptionInputFailure = "Ошибка при вводе потребления/производства";

struct TableResult {
    std::string block;   // for standard output
    std::string failure; // the message, when the table failed
    bool floatingPoint = false;
    std::optional<CellAt> cell; // the cell an input error is in
    std::optional<int> row;     // or the row, from 0, when no cell is to blame
    std::string hint;           // after the cell
    std::string reason;         // after where, or alone
    std::string note;           // a line of the report about the failure
    std::string steps;          // the steps done before the failure, in the report's layout
};

// The exchange steps of one table, kept for --steps.
class StepsKept final : public ExchangeObserver {
public:
    void AfterStep(int step, double pivot, const std::vector<double>& table) override {
        steps.push_back(ExchangeStepTable{step, pivot, table});
    }
    std::vector<ExchangeStepTable> steps;
};

// Appended to text, which is sized once.
void AddGrossOutputLines(const GrossOutputFigures& figures, std::string& text) {
    std::size_t size = text.size();
    for (const std::string& line : figures.texts) {
        size += line.size() + 1;
    }
    text.reserve(size);
    for (const std::string& line : figures.texts) {
        text += line;
        text += '\n';
    }
}

// The steps after an empty line, when they are asked for (steps not null).
void AddSteps(const std::vector<ExchangeStepTable>* steps, const std::vector<std::string>& names,
              int n, char separator, std::string& text) {
    if (steps != nullptr) {
        text += '\n';
        AppendSteps(text, *steps, names, n, separator);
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

// The result of table into result, whose block keeps its room from the table it held before.
void Compute(const CommandLine& options, const Table& table, char separator, RowTeam* team,
             TableResult& result) {
    std::optional<RowTeam::Busy> busy;
    if (team != nullptr) {
        busy.emplace(*team);
    }
    std::string block = std::move(result.block);
    block.clear();
    result = TableResult{};
    result.block = std::move(block);
    const int n = options.sectors ? *options.sectors : table.RowCount();
    // The cell read last, which an input error is in; its text is copied only for the message.
    std::optional<std::pair<int, int>> asked;
    const auto askedCell = [&table, &asked]() -> std::optional<CellAt> {
        if (!asked) {
            return std::nullopt;
        }
        const auto [column, row] = *asked;
        return CellAt{column, row, std::string(table.Cell(column, row))};
    };
    StepsKept kept;
    const auto& names = options.names.empty() ? table.Names() : options.names;
    auto reader = [&table, &asked](int column, int row) {
        asked.emplace(column, row);
        return table.Cell(column, row);
    };
    if (n < 1 || n > kMaxSectorCount) {
        // Said before any cell is read, with where the count came from.
        const std::string limit = "отраслей может быть от 1 до " + std::to_string(kMaxSectorCount);
        result.failure = kConsumptionInputFailure;
        if (options.sectors) {
            result.reason = "--sectors " + std::to_string(n) + ": " + limit;
        } else {
            result.row = kMaxSectorCount;
            result.reason = limit + ", а строк в таблице: " + std::to_string(n);
        }
        return;
    }
    try {
        if (std::optional<CellAt> beyond = table.FirstCellBeyond(n + 1, n)) {
            result.failure = "Ячейка за столбцом конечного продукта";
            result.cell = std::move(beyond);
            return;
        }
        // Each thread refills its own figures from one table to the next, keeping their room.
        thread_local GrossOutputFigures figures;
        CalculateGrossOutputFiguresInto(figures, n, reader, separator, team,
                                        options.steps ? &kept : nullptr);
        const std::vector<ExchangeStepTable>* steps = options.steps ? &kept.steps : nullptr;
        if (options.output == OutputFormat::kGrossOutput) {
            AddGrossOutputLines(figures, result.block);
            AddSteps(steps, names, n, separator, result.block);
            return;
        }
        // Each thread refills its own balance too.
        thread_local Balance balance;
        BalanceInto(balance, figures);
        if (options.output == OutputFormat::kJson) {
            AppendJsonLine(result.block, figures, balance, names, separator, steps);
        } else if (options.output == OutputFormat::kCsv) {
            result.block =
                CsvTables(figures, balance, names,
                          options.decimalSeparator.value_or(kCsvOutputDecimalSeparator), steps);
        } else {
            AddGrossOutputLines(figures, result.block);
            AddSteps(steps, names, n, separator, result.block);
            result.block += '\n';
            AppendReport(result.block, figures, balance, names, separator);
        }
    } catch (const ConsumptionInputError&) {
        result.failure = kConsumptionInputFailure;
        result.cell = askedCell();
    } catch (const FinalProductInputError&) {
        result.failure = "Ошибка при вводе конечного продукта";
        result.cell = askedCell();
    } catch (const FloatingPointFailure& e) {
        result.failure = e.what();
        result.floatingPoint = true;
        if (!kept.steps.empty() && (options.output == OutputFormat::kReport ||
                                    options.output == OutputFormat::kGrossOutput)) {
            AppendSteps(result.steps, kept.steps, names, n, separator);
            result.steps += '\n';
        }
        if (options.output == OutputFormat::kReport && e.what() != std::string(kOverflowMessage)) {
            result.note = ZeroPivotNote(table, n, separator);
        }
    }
    if (result.cell && separator != ',' && result.cell->text.find(',') != std::string::npos &&
        IsNumberText(result.cell->text, ',')) {
        result.hint = " (с --decimal-separator , это число)";
    }
}

// The message; an input error names its cell, and its table when there are several.
std::string ErrorText(const TableResult& result, int number, bool several) {
    std::string line = result.failure;
    if (result.cell || result.row) {
        line += ": ";
        if (several) {
            line += "таблица " + std::to_string(number) + ", ";
        }
        line += "строка " + std::to_string((result.cell ? result.cell->row : *result.row) + 1);
    }
    if (result.cell) {
        line += ", столбец " + std::to_string(result.cell->column + 1) + ": «" +
                CellExcerpt(result.cell->text) + "»" + result.hint;
    }
    if (!result.reason.empty()) {
        line += ": " + result.reason;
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

// The source as the tables are read from it: before a read that may wait for a user typing,
// every result ready to go is written and flushed.
class WaitingSource final : public ByteSource {
public:
    WaitingSource(ByteSource& in, std::function<void()> beforeWaiting)
        : in_(in), beforeWaiting_(std::move(beforeWaiting)) {}

    std::size_t Read(char* buffer, std::size_t size) override {
        if (in_.MayWait()) {
            beforeWaiting_();
        }
        return in_.Read(buffer, size);
    }

private:
    ByteSource& in_;
    std::function<void()> beforeWaiting_;
};

class Writer {
public:
    Writer(const CommandLine& options, Output& out, std::FILE* errors)
        : options_(options), out_(out), errors_(errors) {}

    // Writes the block of table number; several: the input holds more than one table.
    void Write(const TableResult& result, int number, bool several) {
        if (result.failure.empty()) {
            WriteBlankLineBefore(number);
            out_.WriteKept(result.block);
            return;
        }
        anyFailed_ = true;
        // Standard error names the table before the message already.
        const std::string line = ErrorLine(result, number, several);
        const std::string shown =
            several ? "table " + std::to_string(number) + ": " + ErrorLine(result, number, false)
                    : line;
        out_.Flush();
        WriteText(errors_, shown);
        WriteBlankLineBefore(number);
        if (options_.output == OutputFormat::kJson) {
            out_.Write(JsonErrorLine(ErrorText(result, number, several)));
        } else if (options_.output == OutputFormat::kCsv) {
            out_.Write(several ? CsvMessage(ErrorText(result, number, several)) : "");
        } else {
            out_.Write(result.steps + (several ? line : "") + result.note);
        }
    }

    bool AnyFailed() const { return anyFailed_; }

    // The blocks written are about to be refilled.
    void Release() { out_.Release(); }

private:
    // Blocks are apart by an empty line, JSON lines by nothing.
    void WriteBlankLineBefore(int number) {
        if (number > 1 && options_.output != OutputFormat::kJson) {
            out_.Write(options_.output == OutputFormat::kCsv ? "\r\n" : "\n");
        }
    }

    const CommandLine& options_;
    Output& out_;
    std::FILE* errors_;
    bool anyFailed_ = false;
};

// The tables in flight: computed side by side in batches, written in input order as soon as
// each is done. A batch gathers small tables, so that handing work to a thread costs little
// beside the work.
class TablesInFlight {
public:
    TablesInFlight(const CommandLine& options, char separator, Output& out, std::FILE* errors)
        : options_(options), separator_(separator), writer_(options, out, errors),
          team_(options.jobs - 1), work_(options.jobs),
          most_(static_cast<std::size_t>(2 * options.jobs)) {}

    // The output may still point into the results' blocks: it writes them before they go.
    ~TablesInFlight() {
        try {
            writer_.Release();
        } catch (...) {
            // the failure was reported, or is being, by whoever stopped the run
        }
    }
    TablesInFlight(const TablesInFlight&) = delete;
    TablesInFlight& operator=(const TablesInFlight&) = delete;

    // Takes table into the batch and leaves in its place one that an earlier batch is done with,
    // so that the reader refills its room.
    void Add(Table& table) {
        ++read_;
        const auto n = static_cast<std::size_t>(std::clamp(
            options_.sectors ? *options_.sectors : table.RowCount(), 1, kMaxSectorCount));
        batchWork_ += n * n * (n + 8);
        batch_.push_back(std::move(table));
        if (spareTables_.empty()) {
            table = Table();
        } else {
            table = std::move(spareTables_.back());
            spareTables_.pop_back();
        }
        if (batchWork_ >= kBatchWork) {
            Submit();
            WriteDone(most_);
        }
    }

    // The input holds no more tables.
    void InputEnded() { ended_ = true; }

    // Computes what is gathered and writes every result.
    void WriteAll() {
        Submit();
        WriteDone(0);
    }

    bool AnyFailed() const { return writer_.AnyFailed(); }

private:
    // About the work of a table of 40 sectors.
    static constexpr std::size_t kBatchWork = std::size_t{1} << 16;

    using Results = std::vector<TableResult>;
    // A batch's tables and their results, in the same order.
    struct Batch {
        std::vector<Table> tables;
        Results results;
    };

    void Submit() {
        if (batch_.empty()) {
            return;
        }
        const std::size_t size = batch_.size();
        Results results;
        if (!spareResults_.empty()) {
            writer_.Release(); // the output may point into these results' blocks
            results = std::move(spareResults_.back());
            spareResults_.pop_back();
        }
        work_.Submit([this, batch = std::move(batch_), results = std::move(results)]() mutable {
            results.resize(batch.size());
            for (std::size_t k = 0; k < batch.size(); ++k) {
                Compute(options_, batch[k], separator_, &team_, results[k]);
            }
            return Batch{std::move(batch), std::move(results)};
        });
        batch_ = std::vector<Table>();
        batch_.reserve(size); // the next batch is likely as large
        batchWork_ = 0;
    }

    // Writes the results that are done, and waits for the oldest batch until no more than
    // waiting are left. The first table's failure waits until it is known whether another table
    // follows: its message depends on it.
    void WriteDone(std::size_t waiting) {
        while (work_.Pending() > 0) {
            if (work_.Pending() <= waiting && !work_.FrontReady()) {
                return;
            }
            const Results& results = work_.Front().results;
            for (; written_ < results.size() + writtenBefore_; ++written_) {
                const TableResult& result = results[written_ - writtenBefore_];
                if (written_ == 0 && read_ == 1 && !ended_ && !result.failure.empty()) {
                    return;
                }
                writer_.Write(result, static_cast<int>(written_) + 1, read_ > 1);
            }
            writtenBefore_ = written_;
            Recycle(work_.TakeFront());
        }
    }

    // A written batch's tables and results are refilled by the batches after it.
    void Recycle(Batch done) {
        for (Table& table : done.tables) {
            spareTables_.push_back(std::move(table));
        }
        spareResults_.push_back(std::move(done.results));
    }

    const CommandLine& options_;
    char separator_;
    Writer writer_;
    RowTeam team_; // before the work, which uses it, and so ends after it
    OrderedWork<Batch> work_;
    std::size_t most_; // batches held at most, for memory
    std::vector<Table> batch_;
    std::vector<Table> spareTables_;
    std::vector<Results> spareResults_;
    std::size_t batchWork_ = 0;
    std::size_t read_ = 0, written_ = 0, writtenBefore_ = 0;
    bool ended_ = false;
};

} // namespace

RunOutcome RunTables(const CommandLine& options, ByteSource& in, Output& out, std::FILE* errors) {
    std::unique_ptr<TablesInFlight> inFlight;
    WaitingSource source(in, [&inFlight, &out] {
        if (inFlight) {
            inFlight->WriteAll();
        }
        out.Flush();
    });
    const std::unique_ptr<TableReader> reader = ReaderFor(options, source);
    Table table;
    if (!reader->Next(table)) {
        if (reader->HadByteOrderMark()) {
            throw MalformedInput("the input holds nothing but a UTF-8 byte-order mark");
        }
        if (!options.sectors) {
            return RunOutcome::kNoRows;
        }
        table = Table(); // the one table, all of its cells empty
    }
    const char separator = reader->DecimalSeparator().value_or(
        options.decimalSeparator.value_or(kDefaultDecimalSeparator));
    if (options.output == OutputFormat::kCsv) {
        out.Write(kByteOrderMark);
    }

    // A lone table's output is the tool's plain one, several tables' blocks are told apart.
    inFlight = std::make_unique<TablesInFlight>(options, separator, out, errors);
    try {
        for (;;) {
            inFlight->Add(table);
            if (reader->AtEnd() || !reader->Next(table)) {
                break;
            }
        }
    } catch (...) {
        // What was computed before the input failed is not lost.
        inFlight->InputEnded();
        inFlight->WriteAll();
        out.Flush();
        throw;
    }
    inFlight->InputEnded();
    inFlight->WriteAll();
    out.Flush();
    return inFlight->AnyFailed() ? RunOutcome::kTableFailed : RunOutcome::kAllComputed;
}

} // namespace leontief::cli
