#!/usr/bin/env bash
# The main window comes to the front with the focus when it is asked for,
# also when it is open already behind another program's window: after a
# second start (with its launcher's startup-notification id, and without)
# and after a click on the tray icon, the window is the active one and
# stands above the window that covered it.
#
#   bring_to_front.sh PLUMTICK REAPER HIVE_TOOL WM [focus-stealing-prevention]
#
# WM: openbox or xfwm4; xfwm4 runs with its settings on the test's session
# bus, with focus-stealing prevention on when asked.
set -euo pipefail
. "$(dirname "$0")/desktop.sh"
desktop_args "$@"
wm=$4
prevention=${5:-}

desktop_require dbus-daemon dbus-send xmessage
[ "$wm" = xfwm4 ] && desktop_require xfwm4 xfconf-query
desktop_begin

# One session bus for the window manager's settings and both starts.
desktop_session_bus
if [ -n "$prevention" ]; then
  xfconf-query -c xfwm4 -p /general/prevent_focus_stealing -n -t bool -s true
  [ "$(xfconf-query -c xfwm4 -p /general/prevent_focus_stealing)" = true ] ||
    desktop_fail "focus-stealing prevention could not be turned on"
fi
desktop_start --wm "$wm"

today=$(date -u +%m/%d/%y)
"$hive_tool" text 'Data pierwszego uruchomienia' "$today" flag 'Dotacja dla autora' 1 \
  flag 'Licznik' 1

main_window()
{
  main=$(xdotool search --all --onlyvisible --pid "$first_pid" --name '^Plumtick [0-9.]+$' \
    2>/dev/null | head -n1)
  [ -n "$main" ]
}

# The client windows from the bottom of the stack to its top.
stacking()
{
  xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/,//g'
}

# True when the window is the active one and stands above the cover.
in_front()
{
  local order active
  active=$(xdotool getactivewindow 2>/dev/null) || active=none
  order=$(stacking)
  desktop_last="active $active, stacking $order"
  [ "$active" = "$1" ] || return 1
  local w seen=
  for w in $order; do
    (($(printf '%d' "$w") == $2)) && seen=cover
    (($(printf '%d' "$w") == $1)) && [ "$seen" = cover ] && return 0
  done
  return 1
}

# A window of another program over the main window, active, with a click of
# the user in it.
cover_main_window()
{
  xdotool windowactivate "$cover" 2>/dev/null || true
  desktop_wait 30 "the cover in front" in_front "$cover" "$main"
  xdotool mousemove --window "$cover" 20 20 click 1
  sleep 0.5
  in_front "$cover" "$main" || desktop_fail "the cover is not in front: $desktop_last"
}

second_start()
{
  desktop_start_copy second "$@"
  desktop_copy_ends 15 "the second start"
  [ "$copy_status" = 0 ] || desktop_fail "the second start ended with status $copy_status"
}

# A first start shows its main window.
desktop_start_copy first
first_pid=$copy_pid
desktop_wait 60 "main window" main_window
desktop_wait 60 "tray icon" desktop_tray_icon

xmessage -geometry 700x600+290+100 'A window of another program' >"$desktop_tmp/cover.log" 2>&1 &
desktop_pids+=($!)
desktop_names+=(xmessage)
cover_window() { cover=$(xdotool search --onlyvisible --class xmessage 2>/dev/null | head -n1); [ -n "$cover" ]; }
desktop_wait 30 "the covering window" cover_window
main_id=$(printf '%d' "$main")

# A second start from a terminal: no launcher's id.
cover_main_window
second_start
desktop_wait 30 "main window in front after a second start" in_front "$main" "$cover"
echo "second start: $desktop_last"

# A second start from a launcher whose id carries the time of the user's
# click: the X server counts milliseconds on the machine's monotonic clock.
cover_main_window
now=$(/usr/bin/python3 -c 'import time; print(int(time.clock_gettime(time.CLOCK_MONOTONIC) * 1000) % 2**32)')
second_start DESKTOP_STARTUP_ID="launcher-$$-0_TIME$now"
desktop_wait 30 "main window in front after a launcher's start" in_front "$main" "$cover"
echo "launcher's start: $desktop_last"

# A click on the tray icon.
cover_main_window
xdotool mousemove --window "$icon" 4 4 click 1
desktop_wait 30 "main window in front after the tray click" in_front "$main" "$cover"
echo "tray click: $desktop_last"
echo "PASS"
