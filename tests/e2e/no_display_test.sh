#!/bin/sh
# The program with no display to open: one line that says what is missing, status 1, no abort.
#   no_display_test.sh build/app/leontief
program=$1
failures=0

# check WHAT EXPECTED-TEXT ENV-ASSIGNMENTS...: runs the program with no display in its
# environment apart from the assignments given.
check() {
    what=$1 expected=$2
    shift 2
    output=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XAUTHORITY "$@" \
        "$program" 2>&1 </dev/null)
    status=$?
    lines=$(printf '%s\n' "$output" | wc -l)
    if [ "$status" -ne 1 ] || [ "$lines" -ne 1 ] ||
        ! printf '%s' "$output" | grep -qF "$expected"; then
        echo "FAIL $what: status $status, output:"
        printf '%s\n' "$output"
        failures=$((failures + 1))
    fi
}

check "nothing set" "no display could be opened: set DISPLAY or WAYLAND_DISPLAY" \
    XDG_RUNTIME_DIR=/nonexistent
check "an X display that is not there" "no display could be opened (DISPLAY=\":9999\")" \
    DISPLAY=:9999
check "a platform that does not exist" 'QT_QPA_PLATFORM names ("nonsense")' \
    QT_QPA_PLATFORM=nonsense
check "a fallback list of which none starts" 'QT_QPA_PLATFORM names ("wayland;xcb")' \
    QT_QPA_PLATFORM="wayland;xcb" WAYLAND_DISPLAY=nowhere XDG_RUNTIME_DIR=/nonexistent
[ "$failures" -eq 0 ] && echo "every case ends with status 1 and one line"
exit "$failures"
