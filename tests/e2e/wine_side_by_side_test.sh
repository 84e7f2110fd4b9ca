#!/usr/bin/env bash
# The two Windows installers on one machine under Wine: both install into the same folder, so
# each finds a copy the other put there and refuses to install over it (with a Russian message
# that tells what to do), leaving that copy, its entry and its shortcut as they were.
#
# Usage: wine_side_by_side_test.sh WINE INSTALLER PACKAGE   (WINEPREFIX and DISPLAY set, a
#                                                           prefix without the program)
set -uo pipefail
# check, eventually
source "$(dirname "$0")/wine_checks.sh"

wine=$1
installer=$2
package=$(realpath "$3")
folder="$WINEPREFIX/drive_c/Program Files/Leontief"
uninstall='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'

code=$(msiinfo export "$package" Property | tr -d '\r' | awk '$1 == "ProductCode" {print $2}')
registered() {
  "$wine" reg query "$uninstall\\$1" /v DisplayName >/dev/null 2>&1
}
nsis_gone() {
  ! registered LeontiefModel
}

# The NSIS copy first: the package will not go over it. (Its message, which a silent install
# does not show, is read from its table by windows_package_test.py and shown by
# wine_installer_pages.sh.)
"$wine" "$installer" /S
check "the installer's copy in place" registered LeontiefModel
"$wine" msiexec /i "$package" /qn
status=$?
echo "msiexec /i over the installer's copy: status $status"
check "the package refuses to install over the installer's copy" \
  eval '[ "$status" != 0 ] && ! registered "$code"'
check "the installer's copy still whole" eval \
  'registered LeontiefModel && [ -f "$folder/uninstall.exe" ] && [ -f "$folder/leontief.exe" ]'
"$wine" "$folder/uninstall.exe" /S
check "the installer's copy uninstalled" eventually nsis_gone

# The package's copy first: the installer will not go over it, and ends with status 2.
"$wine" msiexec /i "$package" /qn
check "the package's copy in place" registered "$code"
"$wine" "$installer" /S
status=$?
check "the installer refuses to install over the package's copy (status 2)" test "$status" = 2
check "the package's copy still whole, with no second entry" eval \
  'registered "$code" && ! registered LeontiefModel && [ ! -e "$folder/uninstall.exe" ] &&
   [ -f "$folder/leontief.exe" ]'
"$wine" msiexec /x "$package" /qn
check "the package's copy uninstalled" eval '! registered "$code" && [ ! -e "$folder" ]'

[ "$failures" -eq 0 ]
