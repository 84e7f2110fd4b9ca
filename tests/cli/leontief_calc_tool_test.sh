#!/bin/sh
# Pipes tables through leontief-calc and checks its standard output, standard error and exit
# status. Usage: leontief_calc_tool_test.sh path/to/leontief-calc
calc=$1
tmp=$(mktemp -d) || exit 1
trap 'rm -rf "$tmp"' EXIT
failures=0

consumption='Ошибка при вводе потребления/производства'
final_product='Ошибка при вводе конечного продукта'

# check NAME STATUS STDOUT STDERR [ARGS...] < input
# STDOUT and STDERR are the exact texts, backslash escapes allowed; a STDERR of the form ~TEXT
# only needs to contain TEXT. Never put check at the end of a pipe: the pipe's subshell would
# lose the failure count.
check() {
    name=$1 status=$2 out=$3 err=$4
    shift 4
    "$calc" "$@" >"$tmp/out" 2>"$tmp/err"
    got=$?
    printf '%b' "$out" >"$tmp/want-out"
    ok=1
    [ "$got" -eq "$status" ] || ok=0
    cmp -s "$tmp/out" "$tmp/want-out" || ok=0
    case $err in
    ~*) grep -qF -- "${err#\~}" "$tmp/err" || ok=0 ;;
    *) printf '%b' "$err" >"$tmp/want-err" && cmp -s "$tmp/err" "$tmp/want-err" || ok=0 ;;
    esac
    if [ $ok -eq 0 ]; then
        failures=$((failures + 1))
        echo "FAIL: $name (exit $got, wanted $status)"
        echo "--- stdout:"; cat "$tmp/out"
        echo "--- stderr:"; cat "$tmp/err"
    fi
}

# Results.
printf '0.2\t0.3\t100\n0.1\t0.4\t200\n' >"$tmp/example"
check 'first worked example' 0 '266.666666666667\n377.777777777778\n' '' <"$tmp/example"
printf '0,2\t0,3\t100\n0,1\t0,4\t200\n' >"$tmp/comma"
check 'decimal comma' 0 '266,666666666667\n377,777777777778\n' '' --decimal-separator , <"$tmp/comma"
check 'decimal comma, joined form' 0 '266,666666666667\n377,777777777778\n' '' \
    --decimal-separator=, <"$tmp/comma"
printf '0.1\t0.2\t0.1\t100\r\n0.3\t0.1\t0.2\t150\r\n0.2\t0.1\t0.3\t200\r\n' >"$tmp/in"
check 'second worked example, CRLF' 0 '229.07949790795\n331.589958158996\n398.535564853557\n' '' <"$tmp/in"
printf ' 0.2 \t0.3\t 100\n0.1\t0.4 \t200' >"$tmp/in"
check 'blanks around numbers, no last LF' 0 '266.666666666667\n377.777777777778\n' '' <"$tmp/in"
printf '0.5\t10\n9\t9\n' >"$tmp/in"
check 'sectors below the rows' 0 '20\n' '' --sectors 1 <"$tmp/in"
printf '2\t1\n' >"$tmp/in"
check 'not productive: negative output' 0 '-1\n' '' <"$tmp/in"

# Input errors of each block.
check 'point where a comma is expected' 1 '' "$consumption: строка 1, столбец 1: «0.2»\n" \
    --decimal-separator , <"$tmp/example"
printf '0.2 0.3 100\n0.1 0.4 200\n' >"$tmp/in"
check 'blank-separated cells' 1 '' "$consumption: строка 1, столбец 1: «0.2 0.3 100»\n" <"$tmp/in"
printf '0.2\t\t100\n0.1\t0.4\t200\n' >"$tmp/in"
check 'empty direct cost' 1 '' "$consumption: строка 1, столбец 2: «»\n" <"$tmp/in"
printf '0.2\t1E400\t100\n0.1\t0.4\tx\n' >"$tmp/in"
check 'direct cost beyond a double' 1 '' "$consumption: строка 1, столбец 2: «1E400»\n" <"$tmp/in"
printf '0.2\t0.3\t100\n0.1\t0.4\n' >"$tmp/in"
check 'missing final product' 1 '' "$final_product: строка 2, столбец 3: «»\n" <"$tmp/in"
printf '0.2\t0.3\t1E400\n0.1\t0.4\t200\n' >"$tmp/in"
check 'final product beyond a double' 1 '' "$final_product: строка 1, столбец 3: «1E400»\n" <"$tmp/in"
printf '0.2\t0.3\t100\n' >"$tmp/in"
check 'sectors beyond the rows' 1 '' "$consumption: строка 2, столбец 1: «»\n" --sectors 2 <"$tmp/in"
printf '' >"$tmp/in"
check 'no rows with sectors' 1 '' "$consumption: строка 1, столбец 1: «»\n" --sectors 1 <"$tmp/in"
# The limit of the sector count is said, and where it was passed.
check 'sector count zero' 1 '' "$consumption: --sectors 0: отраслей может быть от 1 до 255\n" \
    --sectors 0 <"$tmp/example"
check 'sector count above 255' 1 '' "$consumption: --sectors 256: отраслей может быть от 1 до 255\n" \
    --sectors 256 <"$tmp/example"
awk 'BEGIN { for (i = 0; i < 256; i++) print "0\t1" }' >"$tmp/in"
check 'rows above 255' 1 '' \
    "$consumption: строка 256: отраслей может быть от 1 до 255, а строк в таблице: 256\n" <"$tmp/in"

# Floating-point failures.
printf '1\t0\t1\n0\t0\t1\n' >"$tmp/in"
check 'zero first pivot' 1 '' 'Floating point division by zero.\n' <"$tmp/in"
printf '0\t0\t1\n0\t1\t1\n' >"$tmp/in"
check 'zero over zero' 1 '' 'Invalid floating point operation.\n' <"$tmp/in"
printf '0.5\t0\t1E308\n0\t0\t0\n' >"$tmp/in"
check 'stored overflow' 1 '' 'Floating point overflow.\n' <"$tmp/in"

# Command line and input size.
"$calc" --help >"$tmp/help" 2>&1 </dev/null &&
    grep -qF -- '--sectors N' "$tmp/help" && grep -qF -- '--decimal-separator C' "$tmp/help" ||
    { failures=$((failures + 1)) && echo 'FAIL: help'; }
check 'unknown option' 2 '' '~usage: leontief-calc' --bogus <"$tmp/example"
check 'missing value' 2 '' '~usage: leontief-calc' --sectors <"$tmp/example"
check 'two-character separator' 2 '' '~usage: leontief-calc' --decimal-separator ,, <"$tmp/example"
printf '' >"$tmp/in"
check 'no rows' 2 '' '~usage: leontief-calc' <"$tmp/in"

# A line of exactly 1 MiB (CR not counted) is a table; one byte more is refused.
{ printf '0.5\t'; head -c 1048571 /dev/zero | tr '\0' 0; printf '2\r\n'; } >"$tmp/mib"
check 'line of 1 MiB' 0 '4\n' '' <"$tmp/mib"
{ printf '0.5\t'; head -c 1048572 /dev/zero | tr '\0' 0; printf '2\n'; } >"$tmp/long"
check 'line over 1 MiB' 2 '' '~longer than 1 MiB' <"$tmp/long"
# A table of more than 64 MiB down a pipe: the tool has to stop reading by itself. The feed is
# bounded so that a tool that does not stop still lets the test end.
mkfifo "$tmp/pipe"
yes 0.1 | head -c 100663296 >"$tmp/pipe" &
check 'table over 64 MiB' 2 '' '~the table from line 1 is larger than 64 MiB' <"$tmp/pipe"
wait
# A batch streams: 70 tables of 1 MiB each are no table over the limit.
for i in $(seq 70); do cat "$tmp/mib"; printf '\n'; done >"$tmp/pipe" &
"$calc" <"$tmp/pipe" >"$tmp/out" 2>"$tmp/err"
status=$?
wait
[ $status -eq 0 ] && [ "$(grep -c '^4$' "$tmp/out")" -eq 70 ] ||
    { failures=$((failures + 1)) && echo "FAIL: a batch over 64 MiB (exit $status): $(head -c 200 "$tmp/err")"; }

if [ $failures -ne 0 ]; then
    echo "$failures case(s) failed"
    exit 1
fi
