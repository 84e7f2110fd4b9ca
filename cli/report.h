// The texts leontief-calc writes for a computed table: the report and the JSON line.
#pragma once

#include <string>
#include <vector>

#include "balance.h"
#include "gross_output.h"

namespace leontief::cli {

// In Russian, columns aligned for a fixed-width terminal: the full-cost matrix, the balance
// table, the balance check and the productivity verdict. names: as many as given; sectors
// without one are shown by their number from 1.
std::string ReportText(const GrossOutputFigures& figures, const Balance& balance,
                       const std::vector<std::string>& names, char decimalSeparator);

// One JSON object on one line, ending with LF; "names" only when names are known.
std::string JsonLine(const GrossOutputFigures& figures, const Balance& balance,
                     const std::vector<std::string>& names, char decimalSeparator);
std::string JsonErrorLine(const std::string& message);

} // namespace leontief::cli
