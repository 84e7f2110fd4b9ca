#!/usr/bin/env bash
# Gives a Wine prefix the windows' Windows fonts by their metric twins, as the Linux program
# has them, where Wine has no font of that name: every prefix a test shows the program in, so
# its screenshots show the designed look. Does nothing when the prefix has them already.
#
# Usage: wine_fonts.sh WINE        (WINEPREFIX set, the prefix made)
set -euo pipefail
wine=$1
grep -q '"MS Sans Serif"="Liberation Sans"' "$WINEPREFIX/user.reg" 2>/dev/null && exit 0
for font in "Times New Roman=Liberation Serif" "Arial=Liberation Sans" \
  "MS Sans Serif=Liberation Sans"; do
  "$wine" reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "${font%%=*}" /d "${font#*=}" \
    /f >/dev/null 2>&1
done
# The registry reaches user.reg when the prefix's server ends.
"$(dirname "$wine")/wineserver" -w
