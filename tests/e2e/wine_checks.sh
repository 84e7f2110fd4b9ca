# What the Wine installer tests share, sourced by them: a checked step that tells what it
# checked, a condition waited for, and the splash window on the screen.

failures=0

check() {
  local what=$1
  shift
  if "$@"; then
    echo "ok: $what"
  else
    echo "FAILED: $what"
    failures=$((failures + 1))
  fi
}

# Waits up to 30 s for a condition, polling.
eventually() {
  for _ in $(seq 150); do
    "$@" && return 0
    sleep 0.2
  done
  return 1
}

# A window of the splash window's size, 598 x 351, on the screen.
splash_shown() {
  [[ $(xwininfo -root -tree 2>/dev/null) == *" 598x351+"* ]]
}
