#!/usr/bin/env bash
# The Windows Installer package under Wine, as an administrator deploys it: `msiexec /i /qn`
# puts both programs under Program Files, the Start-menu shortcut and the entry of the
# installed programs (name, publisher, version, icon, install location); the same version
# installed again stays one product; the installed leontief.exe starts and
# shows its splash window; a newer package of the same upgrade code replaces the older one;
# `msiexec /x /qn` leaves nothing behind.
#
# Usage: wine_msi_test.sh WINE PACKAGE STAGING   (WINEPREFIX and DISPLAY set; STAGING is the
#                                                folder the package was built from, for the
#                                                newer package)
set -uo pipefail
# check, eventually, splash_shown
source "$(dirname "$0")/wine_checks.sh"

wine=$1
package=$(realpath "$2")
staging=$(realpath "$3")
root=$(cd "$(dirname "$0")/../.." && pwd)
folder="$WINEPREFIX/drive_c/Program Files/Leontief"
# A per-machine shortcut goes to the programs of all users; Wine puts it among the user's own.
shortcuts=("$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs"
  "$WINEPREFIX/drive_c/users/$(id -un)/AppData/Roaming/Microsoft/Windows/Start Menu/Programs")
uninstall='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The windows' fonts, as in the tests' prefix.
bash "$(dirname "$0")/wine_fonts.sh" "$wine"

product_code() {
  msiinfo export "$1" Property | tr -d '\r' | awk '$1 == "ProductCode" {print $2}'
}

# The value of an entry of the installed programs, as `reg query` prints it.
entry() {
  "$wine" reg query "$uninstall\\$1" /v "$2" 2>/dev/null | tr -d '\r' |
    awk -v name="$2" '$1 == name {sub(/^ *[^ ]+ +[^ ]+ +/, ""); print}'
}

registered() {
  "$wine" reg query "$uninstall\\$1" /v DisplayName >/dev/null 2>&1
}

shortcut() {
  local place
  for place in "${shortcuts[@]}"; do
    [ -f "$place/Модель Леонтьева.lnk" ] && return 0
  done
  return 1
}

# The program's icon, kept by the installer service for the list of installed programs.
product_icon() {
  [ -f "$WINEPREFIX/drive_c/windows/Installer/$1/leontief.ico" ]
}



code=$(product_code "$package")
version=$(msiinfo export "$package" Property | tr -d '\r' | awk '$1 == "ProductVersion" {print $2}')

"$wine" msiexec /i "$package" /qn
check "msiexec /i: both programs installed" \
  test -f "$folder/leontief.exe" -a -f "$folder/leontief-calc.exe"
check "msiexec /i: Start-menu shortcut" shortcut
check "msiexec /i: entry of the installed programs" registered "$code"
check "the entry's version" test "$(entry "$code" DisplayVersion)" = "$version"
# The console shows the Russian texts as question marks; that they are there is what counts.
check "the entry's name and publisher" eval \
  '[ -n "$(entry "$code" DisplayName)" ] && [ -n "$(entry "$code" Publisher)" ]'
# The installer service reckons the size from the files' costs; Wine writes 0.
check "the entry's size" eval '[ -n "$(entry "$code" EstimatedSize)" ]'
check "the entry's icon" product_icon "$code"
check "the entry's install location" test "$(entry "$code" InstallLocation)" = 'C:\Program Files\Leontief\'
check "the shortcut's key path under the installing user" \
  "$wine" reg query 'HKCU\Software\LeontiefModel' /v Shortcut

# Another build of the same version is the same product: installing it leaves one entry (the
# installer service refuses a second copy), and the program in place.
again=$work/again.msi
"$root/packaging/windows/make-msi" "$root/packaging/windows/leontief.wxs" "$staging" "$version" \
  "$again" >/dev/null
check "another build of the same version: the same product code" \
  test "$(product_code "$again")" = "$code"
"$wine" msiexec /i "$again" /qn
entries() {
  "$wine" reg query "$uninstall" 2>/dev/null | tr -d '\r' | grep -c -F "$code"
}
check "another build of the same version installed: one entry" test "$(entries)" = 1
check "another build of the same version installed: the program in place" \
  test -f "$folder/leontief.exe"

"$wine" "$folder/leontief.exe" &
program=$!
check "the installed program shows its splash" eventually splash_shown
kill "$program" 2>/dev/null
wait "$program" 2>/dev/null

# A newer version, built from the same files: it takes the older one's place.
IFS=. read -r major minor patch <<<"$version"
newer=$work/newer.msi
"$root/packaging/windows/make-msi" "$root/packaging/windows/leontief.wxs" "$staging" \
  "$major.$minor.$((patch + 1))" "$newer" >/dev/null
newer_code=$(product_code "$newer")
"$wine" msiexec /i "$newer" /qn
check "a newer package replaces the older" eval \
  'registered "$newer_code" && ! registered "$code" && [ -f "$folder/leontief.exe" ]'

"$wine" msiexec /x "$newer" /qn
check "msiexec /x: entry removed" eval '! registered "$newer_code"'
check "msiexec /x: program folder removed" test ! -e "$folder"
check "msiexec /x: shortcut removed" eval '! shortcut'
check "msiexec /x: the icon kept for the list removed" eval '! product_icon "$newer_code"'
check "msiexec /x: nothing left of the program in the registry" eval \
  '! "$wine" reg query "HKLM\Software\LeontiefModel" >/dev/null 2>&1 &&
   ! "$wine" reg query "HKCU\Software\LeontiefModel" >/dev/null 2>&1'

[ "$failures" -eq 0 ]
