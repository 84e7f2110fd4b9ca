#!/usr/bin/env bash
# Every page of the Windows installer and of its uninstaller under Wine, walked by the keyboard
# as a user walks them, and the message each installer gives when the other's copy is there,
# each window saved as a screenshot for a person to look at (the titles in three lines, the
# finish page's check box whole, the messages in Russian).
#
# Usage: wine_installer_pages.sh WINE INSTALLER PACKAGE SHOTS   (WINEPREFIX and DISPLAY set, a
#                                                              prefix without the program)
set -uo pipefail
# check, eventually
source "$(dirname "$0")/wine_checks.sh"

wine=$1
installer=$2
package=$(realpath "$3")
shots=$4
folder="$WINEPREFIX/drive_c/Program Files/Leontief"
mkdir -p "$shots"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The installer's or uninstaller's window: its title holds the product's name (Wine's
# installer service titles its message "Install Failed").
window() {
  xdotool search --onlyvisible --name "Модель Леонтьева|Install Failed" 2>/dev/null | head -1
}
has_window() {
  [ -n "$(window)" ]
}

# The window's picture, once it has changed from the last page's and held still for 0.4 s.
last=$work/none.png
settled_page() {
  local id now
  id=$(window)
  [ -n "$id" ] || return 1
  import -window "$id" "$work/a.png" 2>/dev/null || return 1
  sleep 0.4
  import -window "$id" "$work/b.png" 2>/dev/null || return 1
  cmp -s "$work/a.png" "$work/b.png" || return 1
  [ -f "$last" ] && cmp -s "$work/b.png" "$last" && return 1
  return 0
}
shot() {
  check "the page $1 came up" eventually settled_page
  cp "$work/b.png" "$shots/$1.png"
  last=$shots/$1.png
}
key() {
  xdotool windowactivate --sync "$(window)" 2>/dev/null
  xdotool key --clearmodifiers "$@"
}

"$wine" "$installer" &
running=$!
check "the installer's window" eventually has_window
shot installer-1-welcome
key Return
shot installer-2-folder
key Return
# The files are copied, and the installer goes on to its finish page by itself.
shot installer-3-finish
# The check box that starts the program has the focus: cleared, Finish ends without starting it.
key space
key Return
wait "$running"
check "installed" test -f "$folder/uninstall.exe"

# The package over the installer's copy: its message, and nothing installed.
"$wine" msiexec /i "$package" &
running=$!
last=$work/none.png
shot package-refuses-over-installer
key Return
wait "$running"

"$wine" "$folder/uninstall.exe" &
check "the uninstaller's window" eventually has_window
last=$work/none.png
shot uninstaller-1-confirm
key Return
shot uninstaller-2-done
key Return
gone() {
  [ ! -e "$folder" ] && ! has_window
}
check "uninstalled" eventually gone

# The installer over the package's copy: its message, and nothing installed.
"$wine" msiexec /i "$package" /qn
"$wine" "$installer" &
running=$!
last=$work/none.png
shot installer-refuses-over-package
key Return
wait "$running"
check "the installer left the package's copy alone" test ! -e "$folder/uninstall.exe"
"$wine" msiexec /x "$package" /qn

[ "$failures" -eq 0 ]
