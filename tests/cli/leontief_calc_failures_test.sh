#!/bin/sh
# Failures of the run itself through the real binary: none may look like success, each has its
# message and the status that --help and the manual page give. Also that both list the same
# options and statuses, and that the bash completion offers them.
# Usage: leontief_calc_failures_test.sh path/to/leontief-calc path/to/leontief-calc.1 path/to/completion
calc=$1 manual=$2 completion=$3
. "$(dirname "$0")/tool_checks.sh"

printf '0.2\t0.3\t100\n0.1\t0.4\t200\n' >"$tmp/first"

# name, status, stdout, stderr; then how the tool is run. Nothing reaches a full device.
: >"$tmp/out"
name='standard output is a full device' status=4 out='' err='~cannot write standard output: No space left on device'
"$calc" <"$tmp/first" >/dev/full 2>"$tmp/err"; compare $?
name='help to a full device' status=4
"$calc" --help >/dev/full 2>"$tmp/err"; compare $?
name='report to a full device' status=4
"$calc" --report <"$tmp/first" >/dev/full 2>"$tmp/err"; compare $?
name='standard input is a directory' status=3 err='~cannot read standard input: Is a directory'
"$calc" <"$tmp" >"$tmp/out" 2>"$tmp/err"; compare $?
name='a directory with --sectors' status=3
"$calc" --sectors 2 <"$tmp" >"$tmp/out" 2>"$tmp/err"; compare $?
name='a directory as CSV' status=3
"$calc" --input csv <"$tmp" >"$tmp/out" 2>"$tmp/err"; compare $?

# Out of memory: a 60 MB table whose cells are all kept, under a limit on the address space that
# lets the tool start. A build whose sanitizers reserve more address space than any such limit
# cannot start under it, and skips the case.
if (ulimit -v 40000 && "$calc" --help >/dev/null 2>&1; exit $?) 2>/dev/null; then
    awk 'BEGIN { cell = sprintf("%1000s", ""); gsub(/ /, "1", cell); row = cell
                 for (i = 1; i < 250; i++) row = row "\t" cell
                 for (j = 0; j < 240; j++) print row }' >"$tmp/big"
    name='out of memory' status=5 out='' err='leontief-calc: out of memory\n'
    (ulimit -v 40000 && exec "$calc" <"$tmp/big" >"$tmp/out" 2>"$tmp/err"); compare $?
    # Too little memory for the threads asked for: fewer threads compute, with the same result.
    name='threads beyond the memory' status=0 out='266.666666666667\n377.777777777778\n' err=''
    (ulimit -v 40000 && exec "$calc" --jobs 64 <"$tmp/first" >"$tmp/out" 2>"$tmp/err"); compare $?
else
    echo "SKIP: out of memory (the tool cannot start under a limit on its address space)"
fi

# Refused decimal separators, each with a usage message that says why.
for case in '0:is a digit' 'e:is the exponent letter' 'E:is the exponent letter' '+:is a sign' \
    '-:is a sign' ' :is a blank'; do
    separator=${case%%:*} why=${case#*:}
    check "separator '$separator'" 2 '' "~cannot be '$separator': it $why" \
        --decimal-separator "$separator" <"$tmp/first"
    grep -qF 'usage: leontief-calc' "$tmp/err" || fail "separator '$separator': no usage line"
done
check 'a control character as separator' 2 '' '~it is a control character' \
    --decimal-separator "$(printf '\033')" <"$tmp/first"
# Node.js hands a WebAssembly program its arguments as UTF-8 text, a lone byte above 127 already
# replaced by U+FFFD: there the byte itself never reaches the tool.
if [ -z "${LEONTIEF_CALC_TEXT_ARGUMENTS:-}" ]; then
    check 'a byte above 127 as separator' 2 '' '~it is not an ASCII character' \
        --decimal-separator "$(printf '\267')" <"$tmp/first"
else
    echo "SKIP: a byte above 127 as separator (the arguments arrive as text)"
fi

# --help and the manual page: the same options and the same exit statuses, every status the
# tool returns among them.
"$calc" --help >"$tmp/help" || fail 'help'
grep -o -- '--[a-z][a-z-]*' "$tmp/help" | sort -u >"$tmp/help-options"
sed 's/\\-/-/g' "$manual" | grep -o -- '--[a-z][a-z-]*' | sort -u >"$tmp/manual-options"
cmp -s "$tmp/help-options" "$tmp/manual-options" ||
    fail "options differ between --help and the manual page: $(diff "$tmp/help-options" "$tmp/manual-options" | tr '\n' ' ')"
sed -n '/^Exit status:/,$p' "$tmp/help" | sed -n 's/^  \([0-9]\)  .*/\1/p' >"$tmp/help-statuses"
sed -n '/^\.SH EXIT STATUS/,/^\.SH/p' "$manual" | sed -n 's/^\.B \([0-9]\)$/\1/p' >"$tmp/manual-statuses"
[ "$(tr '\n' ' ' <"$tmp/help-statuses")" = '0 1 2 3 4 5 ' ] ||
    fail "--help lists the statuses $(tr '\n' ' ' <"$tmp/help-statuses")"
cmp -s "$tmp/help-statuses" "$tmp/manual-statuses" || fail 'the manual page lists other statuses'

# The bash completion: every option of --help, words the shell takes as they are offered.
complete_words() {
    bash -c '. "$1"; shift; COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1)); _leontief_calc
             printf "%s\n" "${COMPREPLY[@]}"' sh "$completion" leontief-calc "$@" | sort
}
complete_words - | grep -v '^-h$' >"$tmp/completed"
grep -o -- '--[a-z][a-z-]*' "$tmp/help" | sort -u | cmp -s - "$tmp/completed" ||
    fail "completion and --help differ: $(complete_words - | tr '\n' ' ')"
complete_words - | grep -qx -- -h || fail 'the completion does not offer -h'
[ "$(complete_words --csv-separator '')" = "$(printf ',\n\\;\ntab')" ] ||
    fail "the completion of --csv-separator: $(complete_words --csv-separator '' | tr '\n' ' ')"
complete_words --report -- | grep -qx -- --json && fail 'the completion offers --json after --report'
complete_words --json -- | grep -qx -- --report && fail 'the completion offers --report after --json'

finish
