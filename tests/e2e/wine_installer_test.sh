#!/usr/bin/env bash
# The Windows installer under Wine: a silent install puts both programs under Program Files,
# the Start-menu shortcut and the entry of the installed programs (with its publisher, version
# and size); the installed leontief.exe starts and shows its splash window; a silent uninstall
# leaves none of it behind.
#
# Usage: wine_installer_test.sh WINE INSTALLER      (WINEPREFIX and DISPLAY set, a fresh prefix
#                                                   or one without the program)
set -uo pipefail
# check, eventually, splash_shown
source "$(dirname "$0")/wine_checks.sh"

wine=$1
installer=$2
folder="$WINEPREFIX/drive_c/Program Files/Leontief"
shortcut="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Модель Леонтьева.lnk"
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\LeontiefModel'

# The windows' fonts, as in the tests' prefix.
bash "$(dirname "$0")/wine_fonts.sh" "$wine"

registered() {
  "$wine" reg query "$key" /v DisplayName >/dev/null 2>&1
}

# The value of the entry, as `reg query` prints it.
entry() {
  "$wine" reg query "$key" /v "$1" 2>/dev/null | tr -d '\r' | awk -v name="$1" '$1 == name {print $3}'
}

# The size, in KiB, of the installed files, as the folder holds them, give or take the
# file system's blocks.
sized() {
  local size files
  size=$(entry EstimatedSize)
  files=$(du -sk "$folder" | cut -f1)
  [[ $size == 0x* ]] && ((size > files / 2 && size < files * 2))
}



"$wine" "$installer" /S
check "leontief.exe installed" test -f "$folder/leontief.exe"
check "leontief-calc.exe installed" test -f "$folder/leontief-calc.exe"
check "uninstaller installed" test -f "$folder/uninstall.exe"
check "Start-menu shortcut" test -f "$shortcut"
check "entry of the installed programs" registered
check "the entry's version and publisher" eval \
  '[ -n "$(entry DisplayVersion)" ] && [ -n "$(entry Publisher)" ]'
check "the entry's size" sized

"$wine" "$folder/leontief.exe" &
program=$!
check "the installed program shows its splash" eventually splash_shown
kill "$program" 2>/dev/null
wait "$program" 2>/dev/null

# The uninstaller runs from a copy of itself in the temporary folder and returns at once.
"$wine" "$folder/uninstall.exe" /S
not_registered() {
  ! registered
}
# The registry entry goes last.
check "entry of the installed programs removed" eventually not_registered
check "program folder removed" test ! -e "$folder"
check "shortcut removed" test ! -e "$shortcut"

[ "$failures" -eq 0 ]
