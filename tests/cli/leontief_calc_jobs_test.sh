#!/bin/sh
# One thread or many: the same bytes on standard output and standard error, and the same status,
# for a large generated set of tables among which some fail.
# Usage: leontief_calc_jobs_test.sh path/to/leontief-calc
calc=$1
. "$(dirname "$0")/tool_checks.sh"

# 2,000 tables of 1 to 9 sectors and a few of 64 to 80, where the rows of each exchange step are
# shared out; every 97th has a bad cell, every 89th a singular E - A, every 83rd a negative
# entry. Random columns sum to about 0.95, so the verdicts differ.
awk 'BEGIN {
    srand(20)
    for (t = 1; t <= 2000; t++) {
        n = (t % 250 == 0) ? 64 + t % 17 : 1 + int(rand() * 9)
        if (t > 1) print ""
        for (i = 0; i < n; i++) {
            row = ""
            for (j = 0; j < n; j++) {
                a = rand() * 1.9 / n
                if (t % 89 == 0) a = 1 / n
                if (t % 83 == 0 && i == j) a = -0.1
                row = row sprintf("%.6g", a) "\t"
            }
            y = (t % 97 == 0 && i == n - 1) ? "x" : sprintf("%.2f", 1 + rand() * 999)
            print row y
        }
    }
}' >"$tmp/tables"

for format in plain report json csv; do
    "$calc" --output $format --jobs 1 <"$tmp/tables" >"$tmp/out1" 2>"$tmp/err1"
    status1=$?
    for jobs in 2 7; do
        "$calc" --output $format --jobs $jobs <"$tmp/tables" >"$tmp/outN" 2>"$tmp/errN"
        statusN=$?
        [ $status1 -eq 1 ] && [ $statusN -eq 1 ] || fail "$format: status $status1 with 1 job, $statusN with $jobs"
        cmp -s "$tmp/out1" "$tmp/outN" || fail "$format: standard output differs with $jobs jobs"
        cmp -s "$tmp/err1" "$tmp/errN" || fail "$format: standard error differs with $jobs jobs"
    done
done
# The failures are there, named as with one table after another.
grep -qF 'table 97: Ошибка при вводе конечного продукта: строка ' "$tmp/err1" ||
    fail 'the failing table 97 is not reported'
[ "$(grep -c '^table ' "$tmp/err1")" -ge 20 ] || fail 'too few failures reported'
# And through a pipe, where the tool cannot tell a file from a slow writer.
cat "$tmp/tables" | "$calc" --jobs 7 >"$tmp/outN" 2>"$tmp/errN"
"$calc" --jobs 1 <"$tmp/tables" >"$tmp/out1" 2>"$tmp/err1"
cmp -s "$tmp/out1" "$tmp/outN" && cmp -s "$tmp/err1" "$tmp/errN" || fail 'a pipe with 7 jobs differs'

# One large table alone, whose steps' rows the threads share: as computed by one thread, also
# when a late row overflows, and when a pivot is zero.
for case in plain overflow zero; do
    awk -v case=$case 'BEGIN {
        srand(7); n = 150
        for (i = 0; i < n; i++) {
            row = ""
            for (j = 0; j < n; j++) {
                a = rand() * 0.9 / n
                if (case == "overflow" && i == 0 && j == 3) a = -1E300
                if (case == "overflow" && i == 140 && j == 0) a = -1E300
                if (case == "zero" && i == 0 && j == 0) a = 1
                row = row sprintf("%.6g", a) "\t"
            }
            print row sprintf("%.2f", 1 + rand() * 999)
        }
    }' >"$tmp/large"
    "$calc" --report --jobs 1 <"$tmp/large" >"$tmp/out1" 2>"$tmp/err1"
    status1=$?
    "$calc" --report --jobs 8 <"$tmp/large" >"$tmp/outN" 2>"$tmp/errN"
    [ $? -eq $status1 ] && cmp -s "$tmp/out1" "$tmp/outN" && cmp -s "$tmp/err1" "$tmp/errN" ||
        fail "a large table ($case) differs with 8 jobs"
done
grep -qF 'Floating point division by zero' "$tmp/err1" || fail 'the zero pivot of the large table'

finish
