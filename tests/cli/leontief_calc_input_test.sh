#!/bin/sh
# What spreadsheets and hostile files write, through the real binary: read right, or refused with
# a message that says where. Usage: leontief_calc_input_test.sh path/to/leontief-calc
calc=$1
. "$(dirname "$0")/tool_checks.sh"

first='266.666666666667\n377.777777777778\n'
first_comma='266,666666666667\n377,777777777778\n'

# Read right: a byte-order mark, in TAB and in CSV input; Windows-1251 names, found or given.
printf '\357\273\2770.2\t0.3\t100\n0.1\t0.4\t200\n' >"$tmp/in"
check 'byte-order mark, TAB' 0 "$first" '' <"$tmp/in"
printf '\357\273\277;A;B;Y\r\nA;0,2;0,3;100\r\nB;0,1;0,4;200\r\n' >"$tmp/in"
check 'byte-order mark, CSV with names' 0 '~A                          53,3333333333333' '' \
    --input csv --report <"$tmp/in"
# "Пром" and "Сельск." in Windows-1251.
printf ';\317\360\356\354;\321\345\353\374\361\352.;Y\r\n\317\360\356\354;0,2;0,3;100\r\n\321\345\353\374\361\352.;0,1;0,4;200\r\n' >"$tmp/cp1251.csv"
check 'Windows-1251 names found' 0 '~"names":["Пром","Сельск."]' '' --input csv --json <"$tmp/cp1251.csv"
check 'Windows-1251 names given' 0 '~"names":["Пром","Сельск."]' '' --input csv --json \
    --encoding cp1251 <"$tmp/cp1251.csv"
check 'Windows-1251 read as UTF-8 when told so' 2 '' \
    '~line 1, byte 2: \xCF is not UTF-8 (give --encoding cp1251' --input csv --encoding utf-8 <"$tmp/cp1251.csv"
# Every letter and sign of Windows-1251 against the system's own converter.
if command -v iconv >/dev/null && printf '\300' | iconv -f CP1251 -t UTF-8 >/dev/null 2>&1; then
    awk 'BEGIN { for (i = 128; i < 256; i++) if (i != 152) printf "%c", i }' >"$tmp/letters"
    { printf ';'; cat "$tmp/letters"; printf ';Y\n'; cat "$tmp/letters"; printf ';0,5;1\n'; } >"$tmp/in"
    "$calc" --input csv --json --encoding cp1251 <"$tmp/in" >"$tmp/out" 2>"$tmp/err"
    want=$(iconv -f CP1251 -t UTF-8 <"$tmp/letters" | jq -R .)
    [ "$(jq -c '.names[0]' "$tmp/out")" = "$want" ] || fail 'Windows-1251 letters differ from iconv'
fi

# Refused, each with its place. (Without a decimal point, the first column of the comma CSV
# below is no numbers and so a column of names; the first data cell is then "0,3".)
printf '0.2\t0.3\t100\n0.1\t0.4\t200\t7\n' >"$tmp/in"
check 'a cell beyond y, TAB' 1 '' \
    'Ячейка за столбцом конечного продукта: строка 2, столбец 4: «7»\n' <"$tmp/in"
awk 'BEGIN { row = "0.1"; for (i = 0; i < 9999; i++) row = row ",0.1"
             for (j = 0; j < 3; j++) print row }' >"$tmp/in"
check '10,000 columns of a 3-row table' 1 '' \
    'Ячейка за столбцом конечного продукта: строка 1, столбец 5: «0.1»\n' --input csv <"$tmp/in"
printf '0,2;0,3;100\n0,1;"0,4\n0,1;0,1;1\n' >"$tmp/in"
check 'unclosed quote' 2 '' '~line 2: unclosed quote' --input csv <"$tmp/in"
printf '0"",3,1\n' >"$tmp/in"
check 'quote inside a field' 2 '' '~line 1, field 1: a quote inside a field' --input csv <"$tmp/in"
printf '"0,2","0,3",100\n"0,1","0,4",200\n' >"$tmp/in"
check 'decimal commas in a comma CSV' 1 '' \
    'Ошибка при вводе потребления/производства: строка 1, столбец 1: «0,3» (с --decimal-separator , это число)\n' \
    --input csv <"$tmp/in"
check 'decimal commas in a comma CSV, read with the separator given' 0 "$first_comma" '' \
    --input csv --decimal-separator , <"$tmp/in"
printf ';A\033[2J;Y\nA;0,5;1\n' >"$tmp/in"
check 'control character in a name' 2 '' '~line 1, byte 3: \x1B is a control character: the input is not text' \
    --input csv <"$tmp/in"
printf '0.5\t1\n\n0.5\t\0001\n' >"$tmp/in"
check 'a NUL byte' 2 '2\n' 'leontief-calc: line 3, byte 5: \\x00 (NUL) is a control character: the input is not text\n' <"$tmp/in"
# An executable's first 16 KiB as such a file starts: the ELF magic, then bytes of every kind
# (not the tool itself, which may be a script that starts it under an emulator).
{ printf '\177ELF\002\001\001'; head -c 16377 /dev/zero | tr '\0' '\001'; } >"$tmp/binary"
check '16 KiB of binary' 2 '' '~line 1, byte 1: \x7F is a control character: the input is not text' \
    <"$tmp/binary"
printf '\357\273\277' >"$tmp/in"
check 'only a byte-order mark' 2 '' 'leontief-calc: the input holds nothing but a UTF-8 byte-order mark\n' \
    --sectors 2 <"$tmp/in"
printf '0.5\t1\n\n\342\202\254\t1\n\n\3400.5\t1\n' >"$tmp/in"
check 'a stray byte in UTF-8' 2 '2\n\nОшибка при вводе потребления/производства: таблица 2, строка 1, столбец 1: «€»\n' \
    '~line 5, byte 1: \xE0 is not UTF-8' <"$tmp/in"
long=$(printf '%060d' 7)
printf '%s\t1\n' "x$long" >"$tmp/in"
check 'a long cell is cut' 1 '' \
    "Ошибка при вводе потребления/производства: строка 1, столбец 1: «x$(printf '%039d' 0)…»\n" <"$tmp/in"

# Each table's result comes out when the table has ended, before the next is typed.
mkfifo "$tmp/typed"
"$calc" <"$tmp/typed" >"$tmp/answers" 2>&1 &
exec 3>"$tmp/typed"
printf '0.2\t0.3\t100\n0.1\t0.4\t200\n\n' >&3
waited=0
until [ "$(wc -l <"$tmp/answers")" -ge 2 ] || [ $waited -ge 600 ]; do
    sleep 0.1
    waited=$((waited + 1))
done
printf "$first" | cmp -s - "$tmp/answers" || fail 'the first answer waits for the next table'
printf '0.5\t1\n' >&3
exec 3>&-
wait
printf "$first\n2\n" | cmp -s - "$tmp/answers" || fail 'typed tables: the answers differ'

finish
