#!/usr/bin/env bash
# Started where no display can be reached, the program says so in one line
# on standard error and ends with status 1 (not Qt's abort), before it has
# made its hive.
#
#   no_display.sh PLUMTICK [REAPER HIVE_TOOL]
#
# Registered as every desktop test is; no desktop is set up here, so only the
# program is used.
set -euo pipefail
plumtick=$1
tmp=$(mktemp -d "${TMPDIR:-/tmp}/plumtick-no-display.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
mkdir -m 700 "$tmp/runtime"

# A display number with no server behind it.
number=
for ((n = 900; n < 1000; n++)); do
  if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then
    number=$n
    break
  fi
done
[ -n "$number" ] || { echo "FAIL: no free display number" >&2; exit 1; }

failures=0
# what | environment | text the line must hold
while IFS='|' read -r what environment expected; do
  [ -n "$what" ] || continue
  rm -rf "$tmp/config" "$tmp/data"
  status=0
  # shellcheck disable=SC2086
  env -i PATH="$PATH" HOME="$tmp" XDG_CONFIG_HOME="$tmp/config" XDG_DATA_HOME="$tmp/data" \
    XDG_RUNTIME_DIR="$tmp/runtime" DBUS_SESSION_BUS_ADDRESS="unix:path=$tmp/no-bus" \
    $environment timeout 20 "$plumtick" >"$tmp/out" 2>"$tmp/err" || status=$?
  lines=$(wc -l <"$tmp/err")
  if [ "$status" != 1 ] || [ "$lines" != 1 ] || ! grep -qF "$expected" "$tmp/err" ||
    [ -s "$tmp/out" ] || [ -e "$tmp/config/Plumtick" ]; then
    echo "FAIL: $what: status $status, $lines lines on stderr:" >&2
    cat "$tmp/err" >&2
    failures=$((failures + 1))
  else
    echo "ok: $what: $(cat "$tmp/err")"
  fi
done <<EOF_CASES
no server at DISPLAY|DISPLAY=:$number|cannot open the X display :$number
no display at all||DISPLAY is not set
X11 chosen by the user, none there|QT_QPA_PLATFORM=xcb|DISPLAY is not set
Wayland session without its socket or XWayland|XDG_SESSION_TYPE=wayland WAYLAND_DISPLAY=wayland-9|cannot open the Wayland display $tmp/runtime/wayland-9
XWayland named but not running|XDG_SESSION_TYPE=wayland WAYLAND_DISPLAY=wayland-9 DISPLAY=:$number|cannot open the X display :$number
EOF_CASES
[ "$failures" = 0 ] || exit 1
echo "PASS"
