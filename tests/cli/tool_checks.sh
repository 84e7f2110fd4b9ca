# Shared by the tool's shell tests: sourced with calc set to the binary. Defines tmp, failures,
# check and finish.
tmp=$(mktemp -d) || exit 1
trap 'rm -rf "$tmp"' EXIT
failures=0

# check NAME STATUS STDOUT STDERR [ARGS...] < input
# STDOUT and STDERR are the exact texts, backslash escapes allowed; a STDOUT or STDERR of the
# form ~TEXT only needs to contain TEXT. Never put check at the end of a pipe.
check() {
    name=$1 status=$2 out=$3 err=$4
    shift 4
    "$calc" "$@" >"$tmp/out" 2>"$tmp/err"
    compare "$?"
}

# compare GOT: the last run's status, $tmp/out and $tmp/err against name, status, out and err.
compare() {
    got=$1 ok=1
    [ "$got" -eq "$status" ] || ok=0
    matches "$out" "$tmp/out" || ok=0
    matches "$err" "$tmp/err" || ok=0
    if [ $ok -eq 0 ]; then
        failures=$((failures + 1))
        echo "FAIL: $name (exit $got, wanted $status)"
        echo "--- stdout:"; head -c 4000 "$tmp/out"
        echo "--- stderr:"; head -c 4000 "$tmp/err"
    fi
}

matches() {
    case $1 in
    ~*) grep -qF -- "${1#\~}" "$2" ;;
    *) printf '%b' "$1" >"$tmp/want" && cmp -s "$2" "$tmp/want" ;;
    esac
}

fail() {
    failures=$((failures + 1))
    echo "FAIL: $*"
}

finish() {
    if [ $failures -ne 0 ]; then
        echo "$failures case(s) failed"
        exit 1
    fi
    exit 0
}
