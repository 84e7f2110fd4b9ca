#include "report.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "number_texts.h"
#include "report_tables.h"

namespace leontief::cli {

namespace {

// Characters, not bytes: names are mostly Cyrillic, two bytes a letter in UTF-8.
std::size_t Width(const std::string& text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

// The first column left-aligned, the others right-aligned, two blanks between columns.
std::string Aligned(const std::vector<Row>& rows) {
    std::vector<std::size_t> widths;
    for (const Row& row : rows) {
        widths.resize(std::max(widths.size(), row.size()));
        for (std::size_t c = 0; c < row.size(); ++c) {
            widths[c] = std::max(widths[c], Width(row[c]));
        }
    }
    std::string text;
    for (const Row& row : rows) {
        std::string line;
        for (std::size_t c = 0; c < row.size(); ++c) {
            const std::string pad(widths[c] - Width(row[c]), ' ');
            line += c == 0 ? row[c] + pad : "  " + pad + row[c];
        }
        line.erase(line.find_last_not_of(' ') + 1);
        text += line + '\n';
    }
    return text;
}

std::string FullCosts(const GrossOutputFigures& f, const Labels& labels, char separator) {
    return "Матрица полных затрат S = (E − A)⁻¹:\n" + Aligned(FullCostRows(f, labels, separator));
}

std::string BalanceTable(const GrossOutputFigures& f, const Balance& b, const Labels& labels,
                         char separator) {
    return "Межотраслевой баланс (потоки x_ij = a_ij · X_j):\n" +
           Aligned(BalanceRows(f, b, labels, separator));
}

std::string Quoted(const std::string& label) {
    return "«" + label + "»";
}

std::string Verdict(const Balance& b, const Labels& labels, char separator,
                    const GrossOutputFigures& f) {
    std::string text;
    switch (b.productivity) {
    case Productivity::kProductive:
        text += "Матрица A продуктивна: все ведущие элементы шагов исключения положительны "
                "(условие Хокинса — Саймона), поэтому S ≥ 0.\n";
        break;
    case Productivity::kNotProductive: {
        const auto step = static_cast<std::size_t>(b.firstNonPositivePivot);
        text += "Матрица A непродуктивна: ведущий элемент шага " + std::to_string(step + 1) +
                " равен " + RealToText(f.pivots[step], separator) +
                ", а не положителен (условие Хокинса — Саймона нарушено).\n";
        break;
    }
    case Productivity::kBorder: {
        const auto step = static_cast<std::size_t>(b.uncertainPivot);
        text += "Матрица A на границе продуктивности в пределах точности расчёта: ведущий "
                "элемент шага " +
                std::to_string(step + 1) + " равен " + RealToText(f.pivots[step], separator) +
                " лишь с точностью до ошибок округления, и его знак не установить.\n";
        break;
    }
    case Productivity::kNotApplicable:
        text += "Критерий продуктивности неприменим: в матрице A есть отрицательные "
                "коэффициенты.\n";
        break;
    }
    if (b.productivity != Productivity::kNotApplicable) {
        text += b.columnSumsBelowOne
                    ? "Достаточное условие выполнено: сумма каждого столбца A меньше 1.\n"
                    : "Достаточное условие не выполнено: сумма столбца " +
                          Quoted(labels[b.firstColumnNotBelowOne]) +
                          (b.firstColumnSum == kOverflowed
                               ? " больше наибольшего числа (переполнение), не меньше 1.\n"
                               : " равна " + RealToText(b.firstColumnSum, separator) +
                                     ", не меньше 1.\n");
    }
    if (!b.negativeOutputs.empty()) {
        std::string sectors;
        for (int i : b.negativeOutputs) {
            sectors += (sectors.empty() ? "" : ", ") + Quoted(labels[i]);
        }
        text += "Валовый продукт отрицателен у отраслей: " + sectors + ".\n";
    }
    return text;
}

std::string UnreliableLine(Unreliability reason, char separator) {
    const std::string threshold = RealToText(kLargestReliableResidual, separator);
    switch (reason) {
    case Unreliability::kNone:
        break;
    case Unreliability::kUnderflow:
        return "Результат ненадёжен: валовый продукт X так мал, что числа двойной точности "
               "хранят его лишь с немногими значащими цифрами, и одно его округление может дать "
               "проверку баланса больше " +
               threshold + ".\n";
    case Unreliability::kNearlySingular:
        return "Результат ненадёжен: матрица E − A почти вырождена (проверка баланса больше " +
               threshold + ").\n";
    }
    return "";
}

// Present only when "reliable" is false, as "reason" is only when "productive" is null.
std::string JsonUnreliability(Unreliability reason) {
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

std::string JsonString(const std::string& text) {
    std::string json = "\"";
    for (const char letter : text) {
        const auto c = static_cast<unsigned char>(letter);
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
    return json + '"';
}

// A figure beyond a double is null, and its field is listed under "overflowed".
std::string JsonFigure(double figure, char separator) {
    return figure == kOverflowed ? "null" : JsonString(RealToText(figure, separator));
}

std::string JsonTexts(const std::vector<double>& values, std::size_t from, std::size_t count,
                      char separator) {
    std::string json = "[";
    for (std::size_t k = 0; k < count; ++k) {
        json += (k ? "," : "") + JsonFigure(values[from + k], separator);
    }
    return json + "]";
}

bool AnyOverflowed(const std::vector<double>& figures) {
    return std::find(figures.begin(), figures.end(), kOverflowed) != figures.end();
}

std::string JsonOverflowed(const Balance& b) {
    std::string fields;
    const std::pair<const char*, bool> named[] = {
        {"flows", AnyOverflowed(b.flows)},
        {"intermediate_consumption", AnyOverflowed(b.intermediateConsumption)},
        {"value_added", AnyOverflowed(b.valueAdded)},
        {"residual", b.residual == kOverflowed},
    };
    for (const auto& [field, overflowed] : named) {
        if (overflowed) {
            fields += std::string(fields.empty() ? "" : ",") + '"' + field + '"';
        }
    }
    return fields.empty() ? "" : ",\"overflowed\":[" + fields + "]";
}

std::string JsonMatrix(const std::vector<double>& values, int n, char separator) {
    std::string json = "[";
    for (int i = 0; i < n; ++i) {
        const auto row = static_cast<std::size_t>(i) * static_cast<std::size_t>(n);
        json += (i ? "," : "") + JsonTexts(values, row, static_cast<std::size_t>(n), separator);
    }
    return json + "]";
}

} // namespace

std::string ReportText(const GrossOutputFigures& figures, const Balance& balance,
                       const std::vector<std::string>& names, char separator) {
    const Labels labels(names, figures.n);
    return FullCosts(figures, labels, separator) + '\n' +
           BalanceTable(figures, balance, labels, separator) + '\n' +
           "Проверка баланса: max |((E − A)·X − Y)_i| / max |Y_i| = " +
           FigureText(balance.residual, separator) + "\n" +
           UnreliableLine(balance.unreliability, separator) + '\n' +
           Verdict(balance, labels, separator, figures);
}

std::string StepsText(const std::vector<ExchangeStepTable>& steps,
                      const std::vector<std::string>& names, int n, char separator) {
    const Labels labels(names, n);
    std::string text =
        "Жордановы исключения над E − A, ведущие элементы на диагонали по порядку:\n";
    for (const ExchangeStepTable& step : steps) {
        text += '\n' + StepCaption(step, separator) + ".\n" +
                Aligned(StepRows(step, labels, separator));
    }
    if (steps.size() == static_cast<std::size_t>(n)) {
        text += "\nПосле шага " + std::to_string(n) + " таблица — матрица полных затрат S.\n";
    }
    return text;
}

std::string JsonLine(const GrossOutputFigures& figures, const Balance& balance,
                     const std::vector<std::string>& names, char separator,
                     const std::vector<ExchangeStepTable>* steps) {
    const auto n = static_cast<std::size_t>(figures.n);
    std::string json = "{";
    if (!names.empty()) {
        json += "\"names\":[";
        for (std::size_t i = 0; i < n; ++i) {
            json += (i ? "," : "") + JsonString(i < names.size() ? names[i] : std::string());
        }
        json += "],";
    }
    json += "\"gross_output\":[";
    for (std::size_t i = 0; i < n; ++i) {
        json += (i ? "," : "") + JsonString(figures.texts[i]);
    }
    json += "],\"full_costs\":" + JsonMatrix(figures.fullCosts, figures.n, separator);
    if (steps != nullptr) {
        json += ",\"steps\":[";
        for (const ExchangeStepTable& step : *steps) {
            const std::string number = std::to_string(step.step + 1);
            json += (step.step ? ",{\"step\":" : "{\"step\":") + number +
                    ",\"pivot_row\":" + number + ",\"pivot_column\":" + number +
                    ",\"pivot\":" + JsonString(RealToText(step.pivot, separator)) +
                    ",\"table\":" + JsonMatrix(step.table, figures.n, separator) + "}";
        }
        json += "]";
    }
    json += ",\"flows\":" + JsonMatrix(balance.flows, figures.n, separator);
    json += ",\"intermediate_consumption\":" +
            JsonTexts(balance.intermediateConsumption, 0, n, separator);
    json += ",\"value_added\":" + JsonTexts(balance.valueAdded, 0, n, separator);
    // A JSON number is written with a point whatever the decimal separator.
    json += ",\"residual\":" +
            (balance.residual == kOverflowed ? "null" : RealToText(balance.residual, '.'));
    json += std::string(",\"reliable\":") + (balance.reliable ? "true" : "false");
    json += JsonUnreliability(balance.unreliability);
    json += JsonOverflowed(balance);
    json += ",\"productive\":";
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
    return json + "}\n";
}

std::string JsonErrorLine(const std::string& message) {
    return "{\"error\":" + JsonString(message) + "}\n";
}

} // namespace leontief::cli
