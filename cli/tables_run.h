// The calculation of every table of the input, each with its own result block.
#pragma once

#include <cstdio>

#include "command_line.h"
#include "line_reader.h"
#include "output.h"

namespace leontief::cli {

enum class RunOutcome { kAllComputed, kTableFailed, kNoRows };

// Reads the tables from in and writes their blocks to out, one by one; the failure of a table
// goes to errors as it happens. Throws InputTooLarge, ReadFailure and WriteFailure, which end
// the run.
RunOutcome RunTables(const CommandLine& options, ByteSource& in, Output& out, std::FILE* errors);

} // namespace leontief::cli
