#!/usr/bin/env bash
# The real program on a real desktop with a window manager that frames its
# windows: the main window and the options window stand centred on the
# screen, frame included, at every showing, the first one too, and so do the
# calendar, the lock prompt, the task table and About at their first; a box
# opened from the options window stays above it with the keyboard; choosing
# "PL" in the English program ends it every time, whether its main window
# opened at start-up or from the tray; and afterwards one new copy runs, in
# Polish, owning the program's name on the session bus, with its main window
# open as the user's was, though a start would otherwise leave it in the tray.
#
#   windows.sh PLUMTICK REAPER HIVE_TOOL
set -euo pipefail
. "$(dirname "$0")/desktop.sh"
desktop_setup -- "$@"

day=$(date -u +%F)
today=$(date -u -d "$day" +%m/%d/%y)
screen_w=1280
screen_h=800

# The one-time start-up steps that would open a browser or reach the network
# are done; the interface is English.
prepare_hive()
{
  rm -rf "$XDG_CONFIG_HOME/Plumtick"
  "$hive_tool" \
    text 'Data pierwszego uruchomienia' "$today" \
    flag 'Dotacja dla autora' 1 \
    flag 'Licznik' 1 \
    number 'Język' 2 \
    "$@"
}

main_window()
{
  main=$(desktop_windows_named 'Plumtick [0-9.]+' | head -n 1)
  [ -n "$main" ]
}

main_window_gone()
{
  [ -z "$(desktop_windows_named 'Plumtick [0-9.]+')" ]
}

# Waits until the window's frame stands centred on the screen and keeps
# standing there; prints where it stands.
centred_frame()
{
  local frame fx fy fw fh
  frame=$(desktop_frame "$1") || return 1
  read -r fx fy fw fh <<<"$frame"
  desktop_last="frame at $frame"
  [ "$fx" = $((screen_w / 2 - fw / 2)) ] && [ "$fy" = $((screen_h / 2 - fh / 2)) ]
}

expect_centred()
{
  local what=$1 window=$2
  desktop_wait 30 "$what centred on the screen" centred_frame "$window"
  # A window that is moved on after it was centred would not stay there.
  sleep 1
  centred_frame "$window" || desktop_fail "$what moved away from the centre: $desktop_last"
  echo "$what: $desktop_last"
}

# The main window's menu bar: "Options" stands at the same place in every
# run; its items are then chosen with the keyboard.
open_options_menu()
{
  xdotool mousemove --window "$main" 177 10 click 1
  sleep 0.5
}

open_from_tray()
{
  desktop_wait 60 "tray icon in the panel" desktop_tray_icon
  xdotool mousemove --window "$icon" 4 4 click 1
  desktop_wait 30 "main window opened from the tray" main_window
}

options_closed()
{
  ! desktop_window_sized 453 317
}

# --- Centring -------------------------------------------------------------

prepare_hive
desktop_start_app "" "$plumtick"
desktop_wait 60 "main window at the first start" main_window
expect_centred "main window, first showing" "$main"
first=$desktop_last
for showing in 2 3; do
  xdotool key --window "$main" Escape
  desktop_wait 30 "main window in the tray" main_window_gone
  open_from_tray
  expect_centred "main window, showing $showing" "$main"
  [ "$desktop_last" = "$first" ] ||
    desktop_fail "showing $showing stands elsewhere than the first: $desktop_last, $first"
done

for showing in 1 2; do
  open_options_menu
  xdotool key Down Return
  desktop_wait 30 "options window" desktop_window_sized 453 317
  options=$found
  expect_centred "options window, showing $showing" "$options"
  xdotool key Escape
  desktop_wait 30 "options window closed" options_closed
done
# Esc that closed the options window is released over the main window, which
# must not act on it.
sleep 0.5
main_window || desktop_fail "Esc that closed the options window also sent the main window away"

# --- A box stays with its window; the windows made late are centred ----------

named_window()
{
  found=$(desktop_windows_named "$1" | head -n 1)
  [ -n "$found" ]
}

# True when window $1 stands above window $2 in the window manager's stacking.
stands_above()
{
  local stack order=() w
  stack=$(xprop -root _NET_CLIENT_LIST_STACKING) || return 1
  for w in ${stack#*# }; do order+=($((${w%,}))); done
  local i above=-1 below=-1
  for i in "${!order[@]}"; do
    [ "${order[$i]}" = "$1" ] && above=$i
    [ "${order[$i]}" = "$2" ] && below=$i
  done
  desktop_last="stacking ${order[*]}, focus $(xdotool getwindowfocus 2>/dev/null)"
  ((above > below && below >= 0))
}

box_has_the_keyboard()
{
  stands_above "$alert" "$options" && [ "$(xdotool getactivewindow 2>/dev/null)" = "$alert" ]
}

# The options window saves a lock password and says so; a click on the
# options window's title leaves the box above it with the keyboard, and
# Return closes the box.
open_options_menu
xdotool key Down Return
desktop_wait 30 "options window" desktop_window_sized 453 317
options=$found
xdotool mousemove --window "$options" 30 147 click 1
xdotool mousemove --window "$options" 200 176 click 1
xdotool type --delay 50 tajne
xdotool mousemove --window "$options" 200 204 click 1
xdotool type --delay 50 tajne
xdotool mousemove --window "$options" 365 190 click 1
desktop_wait 30 "the box that the password is saved" desktop_find_alert
xdotool mousemove --window "$options" 200 -12 click 1
sleep 1
box_has_the_keyboard || desktop_fail "the box fell behind the options window: $desktop_last"
desktop_answer_box "$alert" 30 key
desktop_find_alert && desktop_fail "another alert box followed the answered one: $alerts"
xdotool mousemove --window "$options" 200 -12 click 1
desktop_wait 30 "options window active" desktop_activate "$options"
xdotool key Escape
desktop_wait 30 "options window closed" options_closed

# The calendar, from the editor's start-date link.
xdotool mousemove --window "$main" 345 78 click 1
desktop_wait 30 "calendar" named_window 'Calendar   DblClick or Enter Key - choose day'
expect_centred "calendar, first showing" "$found"
desktop_wait 30 "main window active" desktop_activate "$main"
xdotool key --window "$main" Escape
desktop_wait 30 "main window in the tray" main_window_gone

# From the tray's menu with the main window in the tray: the lock prompt, then
# the task table, both on the screen; then About.
tray_menu()
{
  desktop_wait 60 "tray icon in the panel" desktop_tray_icon
  xdotool mousemove --window "$icon" 4 4 click 3
  sleep 0.5
  for ((n = 0; n < $1; n++)); do xdotool key Down; done
  xdotool key Return
}
tray_menu 2
desktop_wait 30 "lock prompt" desktop_window_sized 244 126
expect_centred "lock prompt, first showing" "$found"
xdotool type --delay 50 tajne
xdotool key Return
desktop_wait 30 "task table" named_window 'To do ...   Edit Task - DblClick or Enter Key'
expect_centred "task table from the tray, first showing" "$found"
tray_menu 3
desktop_wait 30 "About" named_window About
expect_centred "About, first showing" "$found"
desktop_stop_app || true

# --- "PL" ends the program ------------------------------------------------

# The restart message comes in the alert box, with the keyboard.
choose_polish()
{
  open_options_menu
  xdotool key Down Down Down Return
  desktop_wait 30 "the restart message" desktop_find_alert
  desktop_answer_box "$alert" 30 key
  desktop_app_ends 30 || desktop_fail "the program ended with an error after PL"
  [ "$("$hive_tool" get 'Język')" = 1 ] ||
    desktop_fail "Polish was not stored"
}

for run in 1 2 3 4 5 6; do
  if ((run % 2)); then
    # The main window opens at start-up.
    prepare_hive
    desktop_start_app "" "$plumtick"
    desktop_wait 60 "main window at start-up" main_window
  else
    # The program starts in the tray; the window is opened from there.
    prepare_hive flag 'Pierwsze uruchomienie' 1
    desktop_start_app "" "$plumtick"
    open_from_tray
  fi
  sleep 0.5
  choose_polish
  echo "run $run: PL ended the program"
done

# --- After "PL" one new copy runs, in Polish --------------------------------

# The program ends inside a shell that stays, so that the copy it starts
# lives on (the reaper ends it with the shell) and the bus stays up.
plumtick_real=$(readlink -f "$plumtick")
copies()
{
  local p
  for p in /proc/[0-9]*; do
    [ "$(readlink "$p/exe" 2>/dev/null)" = "$plumtick_real" ] || continue
    tr '\0' '\n' <"$p/environ" 2>/dev/null | grep -qxF "XDG_RUNTIME_DIR=$XDG_RUNTIME_DIR" ||
      continue
    echo "${p#/proc/}"
  done
}
name_owner_pid()
{
  local owner
  owner=$(dbus-send --bus="$(cat "$desktop_tmp/first.bus")" --print-reply \
    --dest=org.freedesktop.DBus / org.freedesktop.DBus.GetNameOwner \
    string:io.github.plumtick.Plumtick 2>/dev/null | sed -n 's/^ *string "\(.*\)"$/\1/p')
  [ -n "$owner" ] || return 1
  dbus-send --bus="$(cat "$desktop_tmp/first.bus")" --print-reply \
    --dest=org.freedesktop.DBus / org.freedesktop.DBus.GetConnectionUnixProcessID \
    string:"$owner" 2>/dev/null | sed -n 's/^ *uint32 //p'
}
new_copy_owns_the_name()
{
  new_pid=$(copies)
  desktop_last="copies: ${new_pid//$'\n'/ }"
  [ -n "$new_pid" ] && [ "$new_pid" != "$old_pid" ] && [ "$(wc -l <<<"$new_pid")" = 1 ] &&
    [ "$(name_owner_pid)" = "$new_pid" ]
}
polish_table()
{
  [ -n "$(xdotool search --all --onlyvisible --pid "$new_pid" \
    --name '^Zadania   Edycja Zadania - 2Klik lub Enter$' 2>/dev/null)" ]
}

prepare_hive flag 'Pierwsze uruchomienie' 1
desktop_start_app "" sh -c 'echo "$DBUS_SESSION_BUS_ADDRESS" >"$1.bus"
  "$0"; echo $? >"$1.status"; exec sleep 600' "$plumtick" "$desktop_tmp/first"
open_from_tray
old_pid=$(copies)
[ "$(wc -l <<<"$old_pid")" = 1 ] || desktop_fail "copies at the start: $old_pid"
sleep 0.5
open_options_menu
xdotool key Down Down Down Return
desktop_wait 30 "the restart message" desktop_find_alert
desktop_answer_box "$alert" 30 key
desktop_wait 30 "the end of the English copy" test -s "$desktop_tmp/first.status"
[ "$(cat "$desktop_tmp/first.status")" = 0 ] ||
  desktop_fail "the English copy ended with status $(cat "$desktop_tmp/first.status")"
desktop_wait 60 "a new copy owning the name" new_copy_owns_the_name
# The new copy opens the window the user was in, and speaks Polish.
desktop_wait 60 "the new copy's main window" main_window
[ "$(xdotool getwindowpid "$main")" = "$new_pid" ] || desktop_fail "the main window is not the new copy's"
xdotool windowactivate --sync "$main" key --clearmodifiers F7
desktop_wait 30 "the task table in Polish" polish_table
# It started no further copy and keeps running.
sleep 3
[ "$(copies)" = "$new_pid" ] || desktop_fail "copies after the new start: $(copies)"
desktop_stop_app || true
echo "PL: one new copy runs in Polish"

echo "PASS"
