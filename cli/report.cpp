/*
 * Forms the output for one computed table, either as a report in Russian with aligned tables or as
 * a single line of JSON, and appends it to a string the caller owns. The figures come in already
 * calculated; the code here chooses wording, layout and escaping. For the report, rows are first
 * put into a TextGrid and then laid out by AppendAligned, while the JSON functions write straight
 * into the string. Both share scratch buffers kept for each thread, so one thread must finish with
 * a grid or a number text before it forms the next.
 */
#include "report.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <utility>

#include "number_texts.h"
#include "report_tables.h"

namespace leontief::cli {

namespace {

// What one thread's reports are formed in, kept from one table to the next.
struct ReportRoom {
    // Holds one table at a time: AppendReport lays out the full-cost matrix before it fills the
    // grid again with the balance.
    TextGrid grid;
    std::vector<std::size_t> widths;
    std::string formed;             // a number text
    std::vector<std::string> texts; // the number texts of a row
};

// One room for each thread, so tables computed side by side need no lock. The reference is good
// for that thread only, and a later report on it overwrites the contents.
ReportRoom& Room() {
    thread_local ReportRoom room;
    return room;
}

// The first column left-aligned, the others right-aligned, two blanks between columns; no blank
// at a line's end. The text is sized once for the whole grid and written in place.
void AppendAligned(std::string& text, const TextGrid& grid, std::vector<std::size_t>& widths) {
    widths.clear();
    for (std::size_t r = 0; r < grid.RowCount(); ++r) {
        const std::size_t cells = grid.CellCount(r);
        // Rows may differ in their number of cells; widths grows to the longest row, and new
        // columns start at 0.
        widths.resize(std::max(widths.size(), cells));
        for (std::size_t c = 0; c < cells; ++c) {
            widths[c] = std::max(widths[c], grid.CellWidth(r, c));
        }
    }
    // The widths are characters; a cell takes its bytes and its padding.
    std::size_t most = 0;
    for (std::size_t r = 0; r < grid.RowCount(); ++r) {
        for (std::size_t c = 0; c < grid.CellCount(r); ++c) {
            // A cell of 3 characters in 6 bytes, in a column 5 wide, takes 2 + 5 - 3 + 6 = 10
            // bytes. The two blanks are counted for the first column too, though it has none
            // before it, so the sum is an upper bound and the writing below stays inside it.
            most += 2 + widths[c] - grid.CellWidth(r, c) + grid.Cell(r, c).size();
        }
        ++most;
    }
    // All blanks to begin with: a cell's padding is then only skipped. A line's end blanks are
    // trimmed back, and the next line starts on blanks still, as nothing beyond was written.
    const std::size_t start = text.size();
    text.resize(start + most, ' ');
    // Taken after the resize, which may move the text; nothing below makes the string grow, so the
    // pointer stays good to the end.
    char* const first = &text[start];
    char* at = first;
    for (std::size_t r = 0; r < grid.RowCount(); ++r) {
        char* const line = at;
        for (std::size_t c = 0; c < grid.CellCount(r); ++c) {
            const std::string_view cell = grid.Cell(r, c);
            const std::size_t pad = widths[c] - grid.CellWidth(r, c);
            if (c == 0) {
                // The first column has its padding after the text and the others have theirs
                // before it, which is what sets the two alignments.
                CopyCellText(at, cell.data(), cell.size());
                at += cell.size() + pad;
            } else {
                at += 2 + pad;
                CopyCellText(at, cell.data(), cell.size());
                at += cell.size();
            }
        }
        // Trimming stops at the line's own start, so a row of empty cells becomes an empty line
        // and does not eat into the line before.
        while (at > line && at[-1] == ' ') {
            --at;
        }
        *at++ = '\n';
    }
    // Cuts off what the upper bound and the trimmed blanks left over.
    text.resize(start + static_cast<std::size_t>(at - first));
}

// The caller passes formed in so that its memory serves from one number to the next.
void AppendNumber(std::string& text, double value, char separator, std::string& formed) {
    RealToText(value, separator, formed);
    text += formed;
}

void AppendFigure(std::string& text, double figure, char separator, std::string& formed) {
    // Tested with ==, so kOverflowed has to be a value that equals itself, which a NaN does not;
    // AnyOverflowed relies on the same.
    if (figure == kOverflowed) {
        text += kOverflowText;
    } else {
        AppendNumber(text, figure, separator, formed);
    }
}

void AppendQuoted(std::string& text, std::string_view label) {
    text += "«";
    text += label;
    text += "»";
}

// Appends up to three statements: the verdict from the pivots, the column-sum condition, and the
// sectors with a negative gross output. The last one does not depend on the verdict, so it can
// also follow a matrix with negative coefficients.
void AppendVerdict(std::string& text, const Balance& b, const Labels& labels, char separator,
                   const GrossOutputFigures& f, std::string& formed) {
    switch (b.productivity) {
    case Productivity::kProductive:
        text += "Матрица A продуктивна: все ведущие элементы шагов исключения положительны "
                "(условие Хокинса — Саймона), поэтому S ≥ 0.\n";
        break;
    case Productivity::kNotProductive: {
        // The index counts from 0 and the text from 1: index 2 is named as step 3, while its value
        // is f.pivots[2]. In this case the index must name a pivot that exists.
        const auto step = static_cast<std::size_t>(b.firstNonPositivePivot);
        text +=
            "Матрица A непродуктивна: ведущий элемент шага " + std::to_string(step + 1) + " равен ";
        AppendNumber(text, f.pivots[step], separator, formed);
        text += ", а не положителен (условие Хокинса — Саймона нарушено).\n";
        break;
    }
    case Productivity::kBorder: {
        // A different index from the one above: it names the pivot whose sign rounding leaves
        // open, so the value is shown but not judged.
        const auto step = static_cast<std::size_t>(b.uncertainPivot);
        text += "Матрица A на границе продуктивности в пределах точности расчёта: ведущий "
                "элемент шага " +
                std::to_string(step + 1) + " равен ";
        AppendNumber(text, f.pivots[step], separator, formed);
        text += " лишь с точностью до ошибок округления, и его знак не установить.\n";
        break;
    }
    case Productivity::kNotApplicable:
        text += "Критерий продуктивности неприменим: в матрице A есть отрицательные "
                "коэффициенты.\n";
        break;
    }
    // The column-sum condition speaks about matrices without negative coefficients, so it is left
    // out where the criterion does not apply.
    if (b.productivity != Productivity::kNotApplicable) {
        if (b.columnSumsBelowOne) {
            text += "Достаточное условие выполнено: сумма каждого столбца A меньше 1.\n";
        } else {
            text += "Достаточное условие не выполнено: сумма столбца ";
            AppendQuoted(text, labels[b.firstColumnNotBelowOne]);
            // An overflowed sum has no number to show, but it is certainly not below 1, so the
            // sentence still holds.
            if (b.firstColumnSum == kOverflowed) {
                text += " больше наибольшего числа (переполнение), не меньше 1.\n";
            } else {
                text += " равна ";
                AppendNumber(text, b.firstColumnSum, separator, formed);
                text += ", не меньше 1.\n";
            }
        }
    }
    if (!b.negativeOutputs.empty()) {
        text += "Валовый продукт отрицателен у отраслей: ";
        for (std::size_t k = 0; k < b.negativeOutputs.size(); ++k) {
            if (k > 0) {
                text += ", ";
            }
            AppendQuoted(text, labels[b.negativeOutputs[k]]);
        }
        text += ".\n";
    }
}

void AppendUnreliableLine(std::string& text, Unreliability reason, char separator,
                          std::string& formed) {
    switch (reason) {
    // A reliable result adds nothing, not even a line break; AppendReport calls this without
    // testing first.
    case Unreliability::kNone:
        return;
    case Unreliability::kUnderflow:
        text += "Результат ненадёжен: валовый продукт X так мал, что числа двойной точности "
                "хранят его лишь с немногими значащими цифрами, и одно его округление может дать "
                "проверку баланса больше ";
        // Formed from the constant, so the sentence follows the threshold and shows it with the
        // chosen decimal separator.
        AppendNumber(text, kLargestReliableResidual, separator, formed);
        text += ".\n";
        return;
    case Unreliability::kNearlySingular:
        text += "Результат ненадёжен: матрица E − A почти вырождена (проверка баланса больше ";
        AppendNumber(text, kLargestReliableResidual, separator, formed);
        text += ").\n";
        return;
    }
}

// Present only when "reliable" is false, as "reason" is only when "productive" is null.
const char* JsonUnreliability(Unreliability reason) {
    // The text begins with a comma because it goes right after the "reliable" field; for kNone it
    // is empty and the object goes on unchanged.
    switch (reason) {
    case Unreliability::kNone:
        break;
    case Unreliability::kUnderflow:
        return ",\"unreliable_reason\":\"underflow\"";
    case Unreliability::kNearlySingular:
        return ",\"unreliable_reason\":\"nearly_singular\"";
    }
    return "";
}

bool NeedsEscape(unsigned char c) {
    // The parameter is unsigned for the sake of non-ASCII text: where char is signed, the bytes of
    // Cyrillic letters would be negative, fall below 0x20 and be escaped. As it is, bytes from
    // 0x80 up pass through as UTF-8.
    return c < 0x20 || c == '"' || c == '\\';
}

// A number text is digits, "E", "-", the letters of "NAN" and "INF" and the decimal separator:
// only a separator of '"' or '\\' makes it need an escape.
void AppendJsonNumberText(std::string& json, const std::string& text, char separator) {
    // One test of the separator replaces a scan of each number's text, which counts in a matrix of
    // n * n numbers.
    if (NeedsEscape(static_cast<unsigned char>(separator))) {
        AppendJsonString(json, text);
        return;
    }
    json += '"';
    json += text;
    json += '"';
}

// A figure beyond a double is null, and its field is listed under "overflowed". The texts are all
// formed before the first is copied: a text copied as soon as it is formed waits for its own
// bytes to be stored.
void AppendJsonTexts(std::string& json, const std::vector<double>& values, std::size_t from,
                     std::size_t count, char separator, std::vector<std::string>& texts) {
    // The vector only grows, so its strings keep their memory from row to row. Entries from count
    // on may hold texts of an earlier, longer row and are not read.
    if (texts.size() < count) {
        texts.resize(count);
    }
    for (std::size_t k = 0; k < count; ++k) {
        // For an overflowed value texts[k] keeps whatever it held before; the same test in the
        // second loop writes null there and does not read it.
        if (values[from + k] != kOverflowed) {
            RealToText(values[from + k], separator, texts[k]);
        }
    }
    json += '[';
    for (std::size_t k = 0; k < count; ++k) {
        if (k > 0) {
            json += ',';
        }
        if (values[from + k] == kOverflowed) {
            json += "null";
        } else {
            AppendJsonNumberText(json, texts[k], separator);
        }
    }
    json += ']';
}

// The values lie row after row: with n = 3, row 2 starts at index 6 and takes 3 values. The result
// is an array of n arrays.
void AppendJsonMatrix(std::string& json, const std::vector<double>& values, int n, char separator,
                      std::vector<std::string>& texts) {
    const auto size = static_cast<std::size_t>(n);
    json += '[';
    for (std::size_t i = 0; i < size; ++i) {
        if (i > 0) {
            json += ',';
        }
        AppendJsonTexts(json, values, i * size, size, separator, texts);
    }
    json += ']';
}

bool AnyOverflowed(const std::vector<double>& figures) {
    return std::find(figures.begin(), figures.end(), kOverflowed) != figures.end();
}

void AppendJsonOverflowed(std::string& json, const Balance& b) {
    const std::pair<const char*, bool> named[] = {
        {"flows", AnyOverflowed(b.flows)},
        {"intermediate_consumption", AnyOverflowed(b.intermediateConsumption)},
        {"value_added", AnyOverflowed(b.valueAdded)},
        {"residual", b.residual == kOverflowed},
    };
    bool any = false;
    for (const auto& [field, overflowed] : named) {
        if (overflowed) {
            // The first field found opens the list and later ones only add a comma. With flows and
            // residual overflowed the result is ,"overflowed":["flows","residual"]; with none,
            // nothing is written and the field is absent.
            json += any ? ",\"" : ",\"overflowed\":[\"";
            json += field;
            json += '"';
            any = true;
        }
    }
    if (any) {
        json += ']';
    }
}

void AppendJsonSteps(std::string& json, const std::vector<ExchangeStepTable>& steps, int n,
                     char separator, ReportRoom& room) {
    json += ",\"steps\":[";
    for (const ExchangeStepTable& step : steps) {
        // One number serves for the step, the pivot's row and its column, as step k takes its
        // pivot from the diagonal. It counts from 1, while step.step counts from 0.
        const std::string number = std::to_string(step.step + 1);
        // The comma depends on the step's own number and not on its place in the list, so the list
        // has to begin with step 0, and only there.
        json += step.step ? ",{\"step\":" : "{\"step\":";
        json += number;
        json += ",\"pivot_row\":";
        json += number;
        json += ",\"pivot_column\":";
        json += number;
        json += ",\"pivot\":";
        RealToText(step.pivot, separator, room.formed);
        AppendJsonNumberText(json, room.formed, separator);
        json += ",\"table\":";
        AppendJsonMatrix(json, step.table, n, separator, room.texts);
        json += '}';
    }
    json += ']';
}

} // namespace

void AppendJsonString(std::string& json, std::string_view text) {
    // Most texts, every number text among them, need no escape: they go in whole.
    std::size_t plain = 0;
    // Finds the length of the leading part without escapes; the loop below starts where it ends
    // and has nothing to do when that is the whole text.
    while (plain < text.size() && !NeedsEscape(static_cast<unsigned char>(text[plain]))) {
        ++plain;
    }
    json += '"';
    json.append(text.data(), plain);
    for (std::size_t k = plain; k < text.size(); ++k) {
        const auto c = static_cast<unsigned char>(text[k]);
        if (c == '"' || c == '\\') {
            json += '\\';
            json += static_cast<char>(c);
        } else if (c < 0x20) {
            static const char kHex[] = "0123456789abcdef";
            json += "\\u00";
            json += kHex[c >> 4];
            json += kHex[c & 15];
        } else {
            json += static_cast<char>(c);
        }
    }
    json += '"';
}

// The parts come in a fixed order: full costs, balance, residual, a warning if the result is
// unreliable, then the verdict. The text is appended, so what the caller has already put there
// stays in front.
void AppendReport(std::string& text, const GrossOutputFigures& figures, const Balance& balance,
                  const std::vector<std::string>& names, char separator) {
    ReportRoom& room = Room();
    const Labels labels(names, figures.n);
    text += "Матрица полных затрат S = (E − A)⁻¹:\n";
    FullCostRows(figures, labels, separator, room.grid);
    AppendAligned(text, room.grid, room.widths);
    text += "\nМежотраслевой баланс (потоки x_ij = a_ij · X_j):\n";
    // Refills the grid that held the full costs, which must be in the text by now.
    BalanceRows(figures, balance, labels, separator, &figures.texts, room.grid);
    AppendAligned(text, room.grid, room.widths);
    text += "\nПроверка баланса: max |((E − A)·X − Y)_i| / max |Y_i| = ";
    AppendFigure(text, balance.residual, separator, room.formed);
    text += '\n';
    AppendUnreliableLine(text, balance.unreliability, separator, room.formed);
    text += '\n';
    AppendVerdict(text, balance, labels, separator, figures, room.formed);
}

// Takes the steps in the order given and writes a caption and an aligned table for each, with an
// empty line before it. Room is the same one AppendReport uses, so neither may run inside the
// other.
void AppendSteps(std::string& text, const std::vector<ExchangeStepTable>& steps,
                 const std::vector<std::string>& names, int n, char separator) {
    ReportRoom& room = Room();
    const Labels labels(names, n);
    text += "Жордановы исключения над E − A, ведущие элементы на диагонали по порядку:\n";
    for (const ExchangeStepTable& step : steps) {
        text += '\n';
        text += StepCaption(step, separator);
        text += ".\n";
        StepRows(step, labels, separator, room.grid);
        AppendAligned(text, room.grid, room.widths);
    }
    // Only the table after the n-th step is S, so the closing sentence needs all n of them: with n
    // = 3 and two steps it is left out.
    if (steps.size() == static_cast<std::size_t>(n)) {
        text += "\nПосле шага " + std::to_string(n) + " таблица — матрица полных затрат S.\n";
    }
}

// Writes one object and its line end. The fields are appended one after another, so a helper for
// an optional field brings its own leading comma, and "names", the optional first one, brings a
// trailing comma instead.
void AppendJsonLine(std::string& json, const GrossOutputFigures& figures, const Balance& balance,
                    const std::vector<std::string>& names, char separator,
                    const std::vector<ExchangeStepTable>* steps) {
    ReportRoom& room = Room();
    const auto n = static_cast<std::size_t>(figures.n);
    json += '{';
    // Without names the field is left out and not written as an empty array.
    if (!names.empty()) {
        json += "\"names\":[";
        for (std::size_t i = 0; i < n; ++i) {
            if (i > 0) {
                json += ',';
            }
            // The array has n entries whatever the length of names: two names for three sectors
            // give an empty string in third place.
            AppendJsonString(json, i < names.size() ? std::string_view(names[i]) : "");
        }
        json += "],";
    }
    json += "\"gross_output\":[";
    for (std::size_t i = 0; i < n; ++i) {
        if (i > 0) {
            json += ',';
        }
        // The gross outputs are copied from the texts already formed with the figures; the other
        // numbers are formed here from their values.
        AppendJsonNumberText(json, figures.texts[i], separator);
    }
    json += "],\"full_costs\":";
    AppendJsonMatrix(json, figures.fullCosts, figures.n, separator, room.texts);
    // A null pointer means that no steps are wanted, and the field is absent; an empty vector
    // would give an empty array.
    if (steps != nullptr) {
        AppendJsonSteps(json, *steps, figures.n, separator, room);
    }
    json += ",\"flows\":";
    AppendJsonMatrix(json, balance.flows, figures.n, separator, room.texts);
    json += ",\"intermediate_consumption\":";
    AppendJsonTexts(json, balance.intermediateConsumption, 0, n, separator, room.texts);
    json += ",\"value_added\":";
    AppendJsonTexts(json, balance.valueAdded, 0, n, separator, room.texts);
    // A JSON number is written with a point whatever the decimal separator.
    json += ",\"residual\":";
    if (balance.residual == kOverflowed) {
        json += "null";
    } else {
        // Unlike the other figures, the residual goes in without quotes, as a JSON number, so the
        // caller's separator must not be used.
        AppendNumber(json, balance.residual, '.', room.formed);
    }
    json += balance.reliable ? ",\"reliable\":true" : ",\"reliable\":false";
    // Has to follow "reliable" directly, as it explains a false there and is empty otherwise.
    json += JsonUnreliability(balance.unreliability);
    AppendJsonOverflowed(json, balance);
    json += ",\"productive\":";
    // Three values are needed: true and false where the verdict is certain, and null with a reason
    // where the sign of a pivot is open or the criterion does not apply.
    switch (balance.productivity) {
    case Productivity::kProductive:
        json += "true";
        break;
    case Productivity::kNotProductive:
        json += "false";
        break;
    case Productivity::kBorder:
        json += "null,\"reason\":\"border\"";
        break;
    case Productivity::kNotApplicable:
        json += "null,\"reason\":\"negative_coefficients\"";
        break;
    }
    // The only line break in the object's text, so a reader can take the output line by line.
    json += "}\n";
}

// Stands in place of the whole result object, so that a failed table still takes exactly one line.
// The message goes through AppendJsonString because it may hold quotes or text from the input.
std::string JsonErrorLine(const std::string& message) {
    std::string json = "{\"error\":";
    AppendJsonString(json, message);
    json += "}\n";
    return json;
}

} // namespace leontief::cli
