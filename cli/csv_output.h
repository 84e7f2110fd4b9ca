// The report's tables as CSV that Russian spreadsheets open as they are: fields separated by ";",
// numbers in the given decimal separator (a comma by default), every label in double quotes
// (RFC 4180, a quote in it doubled), lines ended by CR LF, and UTF-8 announced by a byte-order
// mark at the start of the output, so that the Cyrillic shows.
//
// A table is three blocks separated by an empty line, each with a header row whose corner names
// it and a column of sector names, so the tool's own CSV input reads each block back as a table:
//   "S = (E − A)⁻¹";"Industry";"Farming"              the full costs
//   "Межотраслевой баланс";"Industry";...;"Валовый продукт X"   flows, Y, X, then intermediate
//                                                     consumption, value added, gross output
//   "Валовый продукт X";"Валовый продукт X"           X beside the names
#pragma once

#include <string>
#include <vector>

#include "balance.h"
#include "gross_output.h"
#include "report_tables.h"

namespace leontief::cli {

inline constexpr char kCsvOutputSeparator = ';';
inline constexpr char kCsvOutputDecimalSeparator = ',';

// steps, when given, come as a block each after the full costs, the caption in the corner.
std::string CsvTables(const GrossOutputFigures& figures, const Balance& balance,
                      const std::vector<std::string>& names, char decimalSeparator,
                      const std::vector<ExchangeStepTable>* steps = nullptr);

// A record of one quoted field, for a table that failed.
std::string CsvMessage(const std::string& message);

} // namespace leontief::cli
