#!/usr/bin/env bash
# On a desktop without a tray the main window never hides where the user
# cannot find it: "Minimalizuj" (Esc) and the close box (Alt+F4) minimise it
# to the taskbar, the first time with the one-time notice in the alert box;
# a second start brings it back in front.
#
#   no_tray.sh PLUMTICK REAPER HIVE_TOOL
set -euo pipefail
plumtick=$1
desktop_reaper=$2
hive_tool=$3
. "$(dirname "$0")/desktop.sh"

desktop_require dbus-daemon dbus-send
desktop_begin
dbus-daemon --session --nofork --address="unix:path=$desktop_tmp/bus" \
  >"$desktop_tmp/dbus.log" 2>&1 &
desktop_pids+=($!)
desktop_names+=(dbus-daemon)
export DBUS_SESSION_BUS_ADDRESS="unix:path=$desktop_tmp/bus"
desktop_start --no-tray

today=$(date -u +%m/%d/%y)
"$hive_tool" text 'Data pierwszego uruchomienia' "$today" flag 'Dotacja dla autora' 1 \
  flag 'Licznik' 1

# start_copy NAME: the program under the reaper; sets copy_pid and copy_waiter.
start_copy()
{
  local pidfile=$desktop_tmp/$1.pid
  rm -f "$pidfile"
  "$desktop_reaper" sh -c 'echo $$ >"$0.tmp" && mv "$0.tmp" "$0" && exec "$@"' \
    "$pidfile" "$plumtick" >"$desktop_tmp/$1.log" 2>&1 &
  copy_waiter=$!
  desktop_pids+=("$copy_waiter")
  desktop_names+=("$1")
  local deadline=$((SECONDS + 30))
  until [ -s "$pidfile" ]; do
    ((SECONDS < deadline)) || desktop_fail "no process for $1"
    sleep 0.05
  done
  copy_pid=$(cat "$pidfile")
}

main_window()
{
  main=$(xdotool search --all --onlyvisible --pid "$first_pid" --name '^Plumtick [0-9.]+$' \
    2>/dev/null | head -n1)
  [ -n "$main" ]
}
boxes() { xdotool search --all --onlyvisible --pid "$first_pid" --name '^Plumtick$' 2>/dev/null || true; }
notice_shown() { box=$(boxes | head -n1); [ -n "$box" ]; }

# Minimised: iconic, still among the windows a taskbar lists, and not one
# that a taskbar skips.
minimised()
{
  local state
  state=$(xprop -id "$main" WM_STATE _NET_WM_STATE 2>/dev/null)
  desktop_last=$state
  [[ $state == *'window state: Iconic'* ]] && [[ $state != *SKIP_TASKBAR* ]] &&
    [[ $(xprop -root _NET_CLIENT_LIST) == *"$(printf '0x%x' "$main")"* ]]
}
active() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$main" ]; }

start_copy first
first_pid=$copy_pid
desktop_wait 60 "main window at the first start" main_window
desktop_wait 30 "main window active" desktop_activate "$main"

# "Minimalizuj" (Esc): the notice first, then the taskbar.
xdotool key --clearmodifiers Escape
desktop_wait 30 "the one-time notice" notice_shown
[ "$("$hive_tool" get 'Pierwsze uruchomienie')" = 1 ] || desktop_fail "the first hide was not recorded"
desktop_answer_box "$box" 30
desktop_wait 30 "main window minimised" minimised
echo "Minimalizuj: $desktop_last"

# A second start brings it back, in front.
start_copy second
deadline=$((SECONDS + 15))
while desktop_alive "$copy_waiter"; do
  ((SECONDS < deadline)) || desktop_fail "the second start did not end"
  sleep 0.1
done
wait "$copy_waiter" || desktop_fail "the second start ended with an error"
unset 'desktop_pids[-1]' 'desktop_names[-1]'
desktop_wait 30 "main window back after a second start" active
desktop_wait 30 "main window shown" main_window

# The close box minimises it again, without a second notice.
xdotool key --clearmodifiers alt+F4
desktop_wait 30 "main window minimised by the close box" minimised
sleep 1
[ -z "$(boxes)" ] || desktop_fail "the notice came a second time"
desktop_alive "$first_pid" || desktop_fail "the program ended"
echo "close box: $desktop_last"
echo "PASS"
