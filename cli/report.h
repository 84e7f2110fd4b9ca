// The texts leontief-calc writes for a computed table: the report and the JSON line.
#pragma once

#include <string>
#include <vector>

#include "balance.h"
#include "gross_output.h"
#include "report_tables.h"

namespace leontief::cli {

// In Russian, columns aligned for a fixed-width terminal: the full-cost matrix, the balance
// table, the balance check and the productivity verdict. names: as many as given; sectors
// without one are shown by their number from 1.
std::string ReportText(const GrossOutputFigures& figures, const Balance& balance,
                       const std::vector<std::string>& names, char decimalSeparator);

// The exchange steps in the report's layout: each step's caption and its table.
std::string StepsText(const std::vector<ExchangeStepTable>& steps,
                      const std::vector<std::string>& names, int n, char decimalSeparator);

// One JSON object on one line, ending with LF; "names" only when names are known, "steps" only
// when steps are given.
std::string JsonLine(const GrossOutputFigures& figures, const Balance& balance,
                     const std::vector<std::string>& names, char decimalSeparator,
                     const std::vector<ExchangeStepTable>* steps = nullptr);
std::string JsonErrorLine(const std::string& message);

} // namespace leontief::cli
