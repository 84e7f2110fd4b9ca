#!/bin/sh
# Several tables, CSV input, the report and the JSON lines through the real binary.
# Usage: leontief_calc_tables_test.sh path/to/leontief-calc
calc=$1
. "$(dirname "$0")/tool_checks.sh"

first='266.666666666667\n377.777777777778\n'
second='229.07949790795\n331.589958158996\n398.535564853557\n'
printf '0.2\t0.3\t100\n0.1\t0.4\t200\n' >"$tmp/first"
printf '0.1\t0.2\t0.1\t100\n0.3\t0.1\t0.2\t150\n0.2\t0.1\t0.3\t200\n' >"$tmp/second"

# Line ends and empty lines.
printf '0.2\t0.3\t100\r0.1\t0.4\t200\r' >"$tmp/in"
check 'CR alone ends a line' 0 "$first" '' <"$tmp/in"
printf '0.2\t0.3\t100\n0.1\t0.4\t200\n\n\r\n\n' >"$tmp/in"
check 'trailing empty lines are ignored' 0 "$first" '' <"$tmp/in"
{ cat "$tmp/first"; printf '\n'; cat "$tmp/second"; } >"$tmp/two"
printf '0.2\t0.3\n\n0.1\t0.2\n' >"$tmp/two-narrow"
{ printf '0.2\t0.3\t100\n\n'; printf '0.1\t0.2\n'; } >"$tmp/two-wide"
check 'two tables' 0 "$first\n$second" '' <"$tmp/two"
{ cat "$tmp/first"; printf '\n0.2\tx\t1\n1\t1\t1\n\n\n'; cat "$tmp/second"; } >"$tmp/three"
check 'a failing table in the middle' 1 \
    "$first\nОшибка при вводе потребления/производства: таблица 2, строка 1, столбец 2: «x»\n\n$second" \
    'table 2: Ошибка при вводе потребления/производства: строка 1, столбец 2: «x»\n' <"$tmp/three"
{ cat "$tmp/first"; printf '\n1\t0\t1\n0\t0\t1\n'; } >"$tmp/in"
check 'a floating-point failure in the last table' 1 \
    "$first\nFloating point division by zero.\n" 'table 2: Floating point division by zero.\n' \
    <"$tmp/in"
check 'each table takes --sectors' 0 '0.375\n\n0.222222222222222\n' '' --sectors 1 \
    <"$tmp/two-narrow"
# Cells past the final-product column are no part of the table: refused, not dropped.
check 'cells beyond the table' 1 \
    'Ячейка за столбцом конечного продукта: таблица 1, строка 1, столбец 3: «100»\n\n0.222222222222222\n' \
    '~table 1: Ячейка за столбцом конечного продукта: строка 1, столбец 3: «100»' --sectors 1 <"$tmp/two-wide"

# The report: the balance table of the first worked example, row by row.
check 'report' 0 '~Валовый продукт X          266.666666666667    377.777777777778                 300   644.444444444444' \
    '' --report --names 'Промышленность,Сельское хозяйство' <"$tmp/first"
for row in \
    'Промышленность             53.3333333333333    113.333333333333                 100   266.666666666667' \
    'Сельское хозяйство         26.6666666666667    151.111111111111                 200   377.777777777778' \
    'Промежуточное потребление                80    264.444444444444' \
    'Условно чистая продукция   186.666666666667    113.333333333333' \
    'Матрица A продуктивна: все ведущие элементы шагов исключения положительны'; do
    grep -qF -- "$row" "$tmp/out" || fail "report lacks: $row"
done
head -n 3 "$tmp/out" >"$tmp/head"
printf "$first\n" | cmp -s - "$tmp/head" || fail 'the report does not begin with the gross outputs'
printf '0,2\t0,3\t100\n0,1\t0,4\t200\n' >"$tmp/in"
check 'report with a decimal comma' 0 '~Условно чистая продукция   186,666666666667  113,333333333333' \
    '' --report --decimal-separator , <"$tmp/in"
printf '0.5\t0.6\t1\n0.7\t0.2\t1\n' >"$tmp/in"
check 'report: not productive' 0 '~Матрица A непродуктивна: ведущий элемент шага 2 равен -0.0399999999999999' \
    '' --report <"$tmp/in"
grep -qF 'Валовый продукт отрицателен у отраслей: «1», «2».' "$tmp/out" ||
    fail 'report: the negative gross outputs are not named'
# Columns that sum to 1: no verdict that rounding cannot support, and X is no solution.
printf '0.07\t0.20\t0.27\t24.2238\n0.86\t0.19\t0.30\t79081.2\n0.07\t0.61\t0.43\t0.0228881\n' >"$tmp/border"
check 'report: at the border' 0 '~Матрица A на границе продуктивности в пределах точности расчёта: ведущий элемент шага 3' \
    '' --report <"$tmp/border"
grep -qF 'Результат ненадёжен: матрица E − A почти вырождена (проверка баланса больше 1E-9).' "$tmp/out" ||
    fail 'report: the unreliable result is not said'
grep -qF 'продуктивна:' "$tmp/out" && fail 'report: a verdict at the border'
"$calc" --json <"$tmp/border" | jq -e '.productive == null and .reason == "border" and .reliable == false
    and .unreliable_reason == "nearly_singular"' >/dev/null || fail 'json: the border'
# X = 3.5E-316 is held to 8 digits: its rounding alone fails the check, which is no fault of E - A.
printf '0.2\t28E-317\n' >"$tmp/in"
check 'report: too small for doubles' 0 '~Результат ненадёжен: валовый продукт X так мал, что числа двойной точности хранят его лишь с немногими значащими цифрами, и одно его округление может дать проверку баланса больше 1E-9.' \
    '' --report <"$tmp/in"
grep -qF 'почти вырождена' "$tmp/out" && fail 'report: a tiny X blamed on E - A'
"$calc" --json <"$tmp/in" | jq -e '.reliable == false and .unreliable_reason == "underflow"' \
    >/dev/null || fail 'json: the reason of a tiny X'
printf '1\t0.5\t1\n0.5\t0\t1\n' >"$tmp/in"
check 'report: a zero pivot that is no singular matrix' 1 \
    'Ведущий элемент шага 1 равен нулю: главный минор порядка 1 матрицы E − A равен нулю, поэтому A непродуктивна.\n' \
    'Floating point division by zero.\n' --report <"$tmp/in"
printf -- '-0.1\t0.2\t1\n0.3\t0.4\t1\n' >"$tmp/in"
check 'report: negative entry' 0 '~Критерий продуктивности неприменим' '' --report <"$tmp/in"
printf '0.5\t0.5\t1\n0.5\t0.5\t1\n' >"$tmp/in"
check 'report: singular table fails as before, with the reason in Russian' 1 \
    'Матрица E − A вырождена: ведущий элемент шага 2 равен нулю, поэтому A непродуктивна.\n' \
    'Floating point division by zero.\n' --report <"$tmp/in"

# A figure of the balance beyond a double takes no result away: the totals of Y and X, and flows
# whose cancelling sum is X. Russian in the report, null and the field in JSON, empty in CSV.
printf '0\t0\t1e308\n0\t0\t1e308\n' >"$tmp/totals"
printf '0\t0\t1e200\n1e200\t-1e200\t0\n' >"$tmp/flows"
for table in totals flows; do
    for mode in --report --json '--output csv'; do
        # shellcheck disable=SC2086 # the mode may be two words
        "$calc" $mode <"$tmp/$table" >"$tmp/out" 2>"$tmp/err" ||
            fail "$table $mode: status $? ($(cat "$tmp/err"))"
        [ -s "$tmp/err" ] && fail "$table $mode: $(cat "$tmp/err")"
    done
done
check 'overflowed totals in the report' 0 \
    '~Валовый продукт X          1E308  1E308        переполнение       переполнение' '' --report <"$tmp/totals"
check 'overflowed totals in CSV' 0 '~"Валовый продукт X";1E308;1E308;;' '' --output csv <"$tmp/totals"
check 'overflowed flows in the report' 0 \
    '~2                          переполнение  переполнение                   0              1E200' '' \
    --report <"$tmp/flows"
check 'overflowed flows in CSV' 0 '~"2";;;0;1E200' '' --output csv <"$tmp/flows"
"$calc" --json <"$tmp/flows" | jq -e '.gross_output == ["1E200", "1E200"]
  and .flows == [["0", "0"], [null, null]] and .value_added == [null, null]
  and .intermediate_consumption == [null, null]
  and .overflowed == ["flows", "intermediate_consumption", "value_added"]' >/dev/null ||
    fail 'json: overflowed flows are not null and named'
"$calc" --json <"$tmp/totals" | jq -e 'has("overflowed") | not' >/dev/null ||
    fail 'json: totals, which JSON does not hold, are named as overflowed'

# A table's block is its own: what is kept from larger tables before it (a figure beyond a
# double, a negative output, longer texts; 40 sectors fill a batch of work, whose results the
# batch after next refills) leaves nothing in a smaller one's. The blocks of several tables are
# each table's alone, apart as the format has them, under one byte-order mark in CSV.
printf '0\t0\t0\t1e200\n1e200\t-1e200\t0\t0\n0\t0\t0.3\t-5\n' >"$tmp/t1"
awk 'BEGIN { for (i = 0; i < 40; i++) { for (j = 0; j < 40; j++) printf "0.0123456789\t"; print 1 } }' >"$tmp/t2"
for table in t2 t2 t2 first; do echo; cat "$tmp/$table"; done | cat "$tmp/t1" - >"$tmp/in"
for mode in report json csv; do
    case $mode in
    report) between='\n' bom=0 ;;
    json) between='' bom=0 ;;
    csv) between='\r\n' bom=3 ;;
    esac
    : >"$tmp/blocks"
    for table in t1 t2 t2 t2 first; do
        [ "$table" = t1 ] || printf "$between" >>"$tmp/blocks"
        "$calc" --output $mode --jobs 1 <"$tmp/$table" | tail -c +$((bom + 1)) >>"$tmp/blocks"
    done
    "$calc" --output $mode --jobs 1 <"$tmp/in" | tail -c +$((bom + 1)) >"$tmp/out"
    cmp -s "$tmp/out" "$tmp/blocks" || fail "$mode: several tables' blocks are not each one's alone"
done

# --steps: each exchange step of the first worked example, its pivot and its table, in the
# report's layout; the last table is S, and nothing else of the output changes.
steps='Жордановы исключения над E − A, ведущие элементы на диагонали по порядку:

Шаг 1: ведущий элемент в строке 1, столбце 1 равен 0.8.
Отрасль       1       2
1          1.25   0.375
2        -0.125  0.5625

Шаг 2: ведущий элемент в строке 2, столбце 2 равен 0.5625.
Отрасль                  1                  2
1         1.33333333333333  0.666666666666667
2        0.222222222222222   1.77777777777778

После шага 2 таблица — матрица полных затрат S.
'
check 'steps' 0 "$first\n$steps" '' --steps <"$tmp/first"
"$calc" --report <"$tmp/first" >"$tmp/report"
check 'steps in the report' 0 "$first\n$steps\n$(tail -n +4 "$tmp/report")\n" '' --report --steps <"$tmp/first"
printf '0\t0\t1\n0\t1\t1\n' >"$tmp/in"
check 'steps before a failing one' 1 "~Шаг 1: ведущий элемент в строке 1, столбце 1 равен 1." \
    'Invalid floating point operation.\n' --steps <"$tmp/in"
grep -qF 'Шаг 2' "$tmp/out" && fail 'steps: a step that failed is shown'
# 70 sectors, so that the rows of each step are shared out among threads.
awk 'BEGIN { srand(28); for (i = 0; i < 70; i++) { for (j = 0; j < 70; j++) printf "%.3f\t", rand() / 80; print 1 } }' >"$tmp/wide"
"$calc" --json --steps --jobs 1 <"$tmp/wide" >"$tmp/steps1"
"$calc" --json --steps --jobs 3 <"$tmp/wide" | cmp -s - "$tmp/steps1" || fail 'steps: --jobs changes them'
"$calc" --json <"$tmp/wide" >"$tmp/plain-json"
jq -e --slurpfile plain "$tmp/plain-json" '(.steps | length) == 70
  and ([.steps[] | .step == .pivot_row and .step == .pivot_column] | all)
  and .steps[69].table == .full_costs
  and .steps[1].pivot == .steps[0].table[1][1]
  and del(.steps) == $plain[0]' "$tmp/steps1" >/dev/null || fail 'json: the steps'
check 'steps in CSV' 0 '~"Шаг 2: ведущий элемент в строке 2, столбце 2 равен 0,5625";"1";"2"' '' \
    --output csv --steps <"$tmp/first"

# CSV as spreadsheets write it: ";" with a decimal comma and a header row; "," with points and
# quoted names holding commas, with CR LF line ends.
printf 'Отрасль;Промышленность;Сельское хозяйство;Конечный продукт\r\nПромышленность;0,2;0,3;100\r\nСельское хозяйство;0,1;0,4;200\r\n' >"$tmp/semicolon.csv"
check 'CSV with ";", decimal comma and header' 0 '266,666666666667\n377,777777777778\n' '' \
    --input csv <"$tmp/semicolon.csv"
check 'CSV names in the report' 0 '~Сельское хозяйство         26,6666666666667' '' \
    --input csv --report <"$tmp/semicolon.csv"
printf ',"Industry, heavy","Farming, fishing",Y\n"Industry, heavy",0.2,0.3,100\n"Farming, fishing",0.1,0.4,200\n' >"$tmp/comma.csv"
check 'CSV with "," and quoted names' 0 "$first" '' --input csv <"$tmp/comma.csv"
check 'CSV names in JSON' 0 '~{"names":["Industry, heavy","Farming, fishing"],"gross_output"' '' \
    --input csv --json <"$tmp/comma.csv"
check 'CSV quoted names in the report' 0 '~Farming, fishing           26.6666666666667' '' --input csv --report \
    <"$tmp/comma.csv"
printf '"0.2",0.3,100\n0.1,"0.4",200\n,,\n' >"$tmp/in"
check 'CSV without header, quoted numbers' 0 "$first" '' --input csv --csv-separator , <"$tmp/in"
printf '0,2;0,3;100\n0,1;0,4;200\n;;\n;;\n0,1;0,2;0,1;100\n0,3;0,1;0,2;150\n0,2;0,1;0,3;200\n' >"$tmp/in"
check 'CSV tables separated by an empty record' 0 \
    '266,666666666667\n377,777777777778\n\n229,07949790795\n331,589958158996\n398,535564853557\n' \
    '' --input csv <"$tmp/in"
# A spreadsheet's tab-separated text export: header row, name column, decimal commas.
printf '\tПромышленность\tСельское хозяйство\tКонечный продукт\r\nПромышленность\t0,2\t0,3\t100\r\nСельское хозяйство\t0,1\t0,4\t200\r\n' >"$tmp/tab.txt"
for separator in '' '--csv-separator tab'; do
    # shellcheck disable=SC2086 # the option is two words or none
    check "TAB export $separator" 0 '~Сельское хозяйство         26,6666666666667' '' --input csv $separator \
        --report <"$tmp/tab.txt"
done
check 'CSV decimal separator equal to the field separator' 2 '' '~usage: leontief-calc' \
    --input csv --csv-separator , --decimal-separator , <"$tmp/in"

# CSV out, as Russian spreadsheets open it: a byte-order mark, ";", decimal commas, quoted names,
# CR LF; a failing table among several is a record of its message.
csv_first='\357\273\277"S = (E − A)⁻¹";"Пром";"Сельское ""хоз."""\r
"Пром";1,33333333333333;0,666666666666667\r
"Сельское ""хоз.""";0,222222222222222;1,77777777777778\r
\r
"Межотраслевой баланс";"Пром";"Сельское ""хоз.""";"Конечный продукт Y";"Валовый продукт X"\r
"Пром";53,3333333333333;113,333333333333;100;266,666666666667\r
"Сельское ""хоз.""";26,6666666666667;151,111111111111;200;377,777777777778\r
"Промежуточное потребление";80;264,444444444444\r
"Условно чистая продукция";186,666666666667;113,333333333333\r
"Валовый продукт X";266,666666666667;377,777777777778;300;644,444444444444\r
\r
"Валовый продукт X";"Валовый продукт X"\r
"Пром";266,666666666667\r
"Сельское ""хоз.""";377,777777777778\r
'
check 'CSV output' 0 "$csv_first" '' --output csv --names 'Пром,"Сельское ""хоз."""' <"$tmp/first"
check 'CSV output with a decimal point' 0 '~"1";1.33333333333333;0.666666666666667' '' \
    --output csv --decimal-separator . <"$tmp/first"
{ cat "$tmp/first"; printf '\n1\t0\t1\n0\t0\t1\n'; } >"$tmp/in"
check 'CSV output of a failing table' 1 '~"Floating point division by zero"' \
    'table 2: Floating point division by zero.\n' --output csv <"$tmp/in"
tail -c 40 "$tmp/out" | od -An -c | tr -d ' \n' | grep -qF '\r\n\r\n"Floatingpointdivisionbyzero"\r\n' ||
    fail 'CSV output: the failure is no record of its own after an empty one'
[ "$(grep -c "$(printf '\357\273\277')" "$tmp/out")" -eq 1 ] || fail 'CSV output: not one byte-order mark'

# JSON, read back by jq and compared.
{ cat "$tmp/first"; printf '\n0.2\t\t1\n1\t1\t1\n\n0.5\t0.6\t1\n0.7\t0.2\t1\n\n-0.5\t0\t1\n0\t0\t1\n'; } >"$tmp/in"
"$calc" --json <"$tmp/in" >"$tmp/json" 2>"$tmp/err"
[ $? -eq 1 ] || fail 'json: a failing table gives status 1'
[ "$(wc -l <"$tmp/json")" -eq 4 ] || fail 'json: not one line per table'
jq -e -s '
  .[0] == {gross_output: ["266.666666666667", "377.777777777778"],
           full_costs: [["1.33333333333333", "0.666666666666667"],
                        ["0.222222222222222", "1.77777777777778"]],
           flows: [["53.3333333333333", "113.333333333333"],
                   ["26.6666666666667", "151.111111111111"]],
           intermediate_consumption: ["80", "264.444444444444"],
           value_added: ["186.666666666667", "113.333333333333"],
           residual: .[0].residual, reliable: true, productive: true}
  and (.[0].residual | type == "number" and . >= 0 and . < 1e-15)
  and .[1] == {error: "Ошибка при вводе потребления/производства: таблица 2, строка 1, столбец 2: «»"}
  and .[2].productive == false
  and .[3].productive == null and .[3].reason == "negative_coefficients"' "$tmp/json" >/dev/null ||
    fail 'json: the objects read back differ'
grep -qF 'table 2: Ошибка при вводе потребления/производства' "$tmp/err" ||
    fail 'json: the failure is not on standard error'

finish
