// The help text; the manual page leontief-calc.1 says the same at more length, and a test keeps
// their options and exit statuses alike.
#include "command_line.h"

namespace leontief::cli {

// Run writes this text to standard output for --help and ends with status 0. The usage line at its
// head comes from UsageLine, which Run also prints after a usage fault, so the two cannot differ.
// The rest is fixed text whose figures are typed by hand: the limits of 1 MiB a line and 64 MiB a
// table repeat the defaults of InputLimits in line_reader.h (1 << 20 and 64 << 20 bytes), and the
// exit statuses 0 to 5 repeat the constants in main.cpp. A change to one of these has to be made
// here too.
std::string HelpText() {
    // The line break right after the opening parenthesis belongs to the literal and separates the
    // usage line from the text. A raw literal processes no escapes: a backslash would be printed
    // as it stands, and blanks and line breaks appear as typed, so the column of the option
    // descriptions is kept by hand. A closing parenthesis directly followed by a double quote ends
    // the literal, so inside the text the two may stand only the other way round, as after
    // "negative_coefficients". The line break before the end closes the last line; Run adds none.
    return UsageLine() + R"(
Computes the gross outputs X = (E - A)^-1 * Y of the Leontief input-output model.

The tables come on standard input, one line per row; a line ends with LF, CR LF or
CR. For n sectors, row i holds a_i0 ... a_i(n-1) and then y_i. Tables are
separated by an empty line and computed one after another, each with its own result
block (blocks separated by an empty line), written as soon as the table has ended;
empty lines before the first table and after the last are ignored. A non-empty cell
to the right of a table's final-product column fails the table.

Limits: 1 to 255 sectors a table; a line of at most 1 MiB; a table, with the empty
lines before it, of at most 64 MiB. The whole input has no limit: tables stream.

The input is UTF-8 (a byte-order mark at its start is dropped) or Windows-1251, as
Russian spreadsheets write CSV: the first line with a byte above 127 tells which,
unless --encoding does. Names are always written as UTF-8; on Windows a console gets
the text as Unicode, whatever its code page.

  --sectors N              n, from 1 to 255; rows and cells beyond the input are
                           empty. Without it, n is the number of rows of each
                           table, and an input without any row is refused as a
                           usage fault.
  --decimal-separator C    the decimal separator of the number texts, one ASCII
                           character that is no digit, sign, "e", "E", blank or
                           control character (default ".")
  --input tab|csv          tab (default): cells separated by TAB, a blank inside a
                           cell belongs to the cell, a missing cell is empty.
                           csv: CSV as spreadsheets export it (RFC 4180 quoting),
                           with an optional header row (a corner cell, the sector
                           names, a title for Y) and an optional first column of
                           sector names, each recognised because its cells are
                           not numbers
  --csv-separator C|tab    the CSV field separator, ";", "," or tab (TAB, as
                           spreadsheets' tab-separated text exports write it);
                           without it ";" when the first line holds one outside
                           quotes, else TAB when it holds one, else ",". With ";"
                           or TAB and without --decimal-separator, the decimal
                           separator is "," when a cell of the first table is a
                           number with a decimal comma
  --encoding utf-8|cp1251  the input's encoding (default: found from the input)
  --report                 after the gross outputs, a report in Russian: the
                           full-cost matrix S, the inter-industry balance table
                           (flows x_ij = a_ij * X_j, Y, X, and the rows of
                           intermediate consumption, value added, gross output),
                           the balance check and the productivity verdict:
                           productive, not productive, or at the border where
                           rounding leaves a pivot's sign open; a balance check
                           above 1E-9 marks the result unreliable, saying why:
                           X too small for doubles, or E - A nearly singular
  --json                   instead, one JSON object per table, one per line, with
                           "names" (when known), "gross_output", "full_costs",
                           "flows", "intermediate_consumption", "value_added"
                           (number texts in the decimal separator), "residual",
                           "reliable" (when false, "unreliable_reason":
                           "underflow" or "nearly_singular") and "productive"
                           (true, false, or null with "reason": "border" or
                           "negative_coefficients"), or "error" for a table
                           that failed
  --output plain|report|json|csv
                           plain: the gross outputs (the default); report and
                           json: as --report and --json; csv: the report's
                           tables (full costs; the balance with intermediate
                           consumption, value added and gross output; the gross
                           outputs) as CSV that spreadsheets open as they are:
                           ";" between fields, the decimal separator of
                           --decimal-separator (default ","), names in double
                           quotes, CR LF, UTF-8 with a byte-order mark
  --names LIST             the sector names for the report, separated by ","
                           (a name with "," in double quotes; no control
                           characters)
  --jobs N                 the threads that compute, from 1 to 1024 (default: the
                           processors it may run on): tables computed side by
                           side, and the rows of each exchange step of a table
                           of 64 or more sectors shared out; the output is the
                           same, bit for bit, whatever N
  --steps                  each table's Jordan exchange steps as well: for step k
                           (k = 1 ... n) on E - A the pivot, in row k and column
                           k, and the whole table after the step, the last one
                           being S; in the report's layout after the gross
                           outputs, a block each in CSV, a "steps" array in JSON
                           ("step", "pivot_row", "pivot_column", "pivot",
                           "table"). The numbers are the calculation's own, in
                           the report's digits; the results do not change
  --help, -h               this text

Prints the n gross outputs of each table, one per line. A table that fails has its
message on standard error (after "table K: " when the input holds several tables,
and then also as its result block); an input error names the row and the column of
the cell and shows its text.

Exit status:
  0  every table was computed
  1  a table failed: an input error ("Ошибка при вводе потребления/производства"
     for the direct costs, "Ошибка при вводе конечного продукта" for the final
     products; also for a sector count outside 1 to 255, the limit said) or a
     floating-point failure ("Invalid floating point operation", "Floating point
     division by zero", "Floating point overflow"), or a non-empty cell beyond the
     final-product column
  2  a malformed command line, no rows without --sectors, a line longer than 1 MiB,
     a table larger than 64 MiB, or input that is no text the tool reads (a NUL
     byte, a byte that is not UTF-8, an unclosed quote or a quote inside a CSV
     field, a control character in a name, only a byte-order mark); the message
     names the line
  3  standard input could not be read (a directory, a device error)
  4  standard output could not be written (a full disk)
  5  out of memory, or another failure inside the tool
)";
}

} // namespace leontief::cli
