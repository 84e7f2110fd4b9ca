// The texts leontief-calc writes for a computed table: the report and the JSON line. Each is
// appended to a text the caller keeps, so that from one table to the next its room is reused and
// no number forms a string of its own.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "balance.h"
#include "gross_output.h"
#include "report_tables.h"

namespace leontief::cli {

// In Russian, columns aligned for a fixed-width terminal: the full-cost matrix, the balance
// table, the balance check and the productivity verdict. names: as many as given; sectors
// without one are shown by their number from 1. X is shown as figures.texts.
void AppendReport(std::string& text, const GrossOutputFigures& figures, const Balance& balance,
                  const std::vector<std::string>& names, char decimalSeparator);

// The exchange steps in the report's layout: each step's caption and its table.
void AppendSteps(std::string& text, const std::vector<ExchangeStepTable>& steps,
                 const std::vector<std::string>& names, int n, char decimalSeparator);

// One JSON object on one line, ending with LF; "names" only when names are known, "steps" only
// when steps are given.
void AppendJsonLine(std::string& json, const GrossOutputFigures& figures, const Balance& balance,
                    const std::vector<std::string>& names, char decimalSeparator,
                    const std::vector<ExchangeStepTable>* steps = nullptr);
std::string JsonErrorLine(const std::string& message);

// text as a JSON string, in quotes: '"', '\' and the control characters below 0x20 escaped,
// every other byte (UTF-8 letters too) as it is.
void AppendJsonString(std::string& json, std::string_view text);

} // namespace leontief::cli
