#!/usr/bin/env bash
# On a desktop without a tray the main window never hides where the user
# cannot find it: "Minimalizuj", Esc and the close box minimise it to the
# taskbar, the first time with the one-time notice in the alert box; a second
# start, or the call over the session bus, brings it back in front. A window
# minimised by the window manager with a change under way keeps the change.
#
#   no_tray.sh PLUMTICK REAPER HIVE_TOOL WM
#
# WM: openbox or xfwm4.
set -euo pipefail
. "$(dirname "$0")/desktop.sh"
wm=$4
desktop_setup dbus-daemon dbus-send --session-bus --no-tray --wm "$wm" -- "$@"

today=$(date -u +%m/%d/%y)
# The reminder starts tomorrow, so that its new hour is still to come at
# whatever hour the test runs.
tomorrow=$(date -u -d tomorrow +%m/%d/%y)
"$hive_tool" text 'Data pierwszego uruchomienia' "$today" flag 'Dotacja dla autora' 1 \
  flag 'Licznik' 1 number 'Język' 1 \
  text 'Data rozp. 1' "$tomorrow" text 'Godzina 1' '20:00:00' number 'Tryb 1' 2 \
  text 'Wiadomość 1' 'Basen'

main_window()
{
  main=$(xdotool search --all --onlyvisible --pid "$first_pid" --name '^Plumtick [0-9.]+$' \
    2>/dev/null | head -n1)
  [ -n "$main" ]
}
boxes() { xdotool search --all --onlyvisible --pid "$first_pid" --name '^Plumtick$' 2>/dev/null || true; }

window_state() { xprop -id "$main" WM_STATE _NET_WM_STATE 2>/dev/null; }
listed() { [[ $(xprop -root _NET_CLIENT_LIST) == *"$(printf '0x%x' "$main")"* ]]; }

# Minimised: iconic, and still among the windows a taskbar lists, not one
# that a taskbar skips.
minimised()
{
  local state
  state=$(window_state)
  desktop_last=$state
  [[ $state == *'window state: Iconic'* ]] && [[ $state == *_NET_WM_STATE_HIDDEN* ]] &&
    [[ $state != *SKIP_TASKBAR* ]] && listed
}

# Back: shown normally and the active window.
back()
{
  local state
  state=$(window_state)
  desktop_last="$state active: $(xdotool getactivewindow 2>/dev/null)"
  [[ $state == *'window state: Normal'* ]] && [[ $state != *_NET_WM_STATE_HIDDEN* ]] &&
    [ "$(xdotool getactivewindow 2>/dev/null)" = "$main" ]
}

# A minimised window must stay so: nothing of the program restores it
# a moment later.
stays_minimised()
{
  desktop_wait 30 "main window minimised by $1" minimised
  sleep 2
  minimised || desktop_fail "the main window came back by itself after $1: $desktop_last"
  [ -z "$(boxes)" ] || desktop_fail "a box is open after $1"
  desktop_alive "$first_pid" || desktop_fail "the program ended after $1"
}

desktop_start_copy first
first_pid=$copy_pid
desktop_wait 60 "main window at the first start" main_window
desktop_wait 30 "main window active" desktop_activate "$main"

# "Minimalizuj" is the button at the bottom of the window, whose client area
# is 534x490: the notice first, then the taskbar.
read -r _ _ _ height < <(desktop_geometry "$main")
xdotool mousemove --window "$main" 265 $((height - 29)) click 1
desktop_wait 30 "the one-time notice" desktop_find_alert
[ "$("$hive_tool" get 'Pierwsze uruchomienie')" = 1 ] || desktop_fail "the first hide was not recorded"
desktop_answer_box "$alert" 30
stays_minimised "Minimalizuj"

# A second start brings it back, in front.
desktop_start_copy second
desktop_copy_ends 15 "the second start"
[ "$copy_status" = 0 ] || desktop_fail "the second start ended with status $copy_status"
desktop_wait 30 "main window back after a second start" back

# Esc minimises it again, without a second notice; the call over the session
# bus brings it back.
xdotool key --clearmodifiers Escape
stays_minimised Esc
dbus-send --session --print-reply --dest=io.github.plumtick.Plumtick /io/github/plumtick/Plumtick \
  io.github.plumtick.Plumtick.OpenMainWindow >/dev/null ||
  desktop_fail "the running copy did not take the call"
desktop_wait 30 "main window back after the call over the bus" back

# The close box, as the window manager's key for it.
xdotool key --clearmodifiers alt+F4
stays_minimised "the close box"

# Minimised by the window manager itself with a change under way, and
# restored: the change is still there, and F12 saves it.
dbus-send --session --print-reply --dest=io.github.plumtick.Plumtick /io/github/plumtick/Plumtick \
  io.github.plumtick.Plumtick.OpenMainWindow >/dev/null ||
  desktop_fail "the running copy did not take the call"
desktop_wait 30 "main window back for a change" back
sleep 1
# The hour box's text, at the top of the window.
read -r x y _ _ < <(desktop_geometry "$main")
xdotool mousemove $((x + 208)) $((y + 75)) click 1
sleep 0.5
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 80 21
changing() { ! "$hive_tool" exists 'Godzina 1' >/dev/null; }
desktop_wait 30 "the slot being changed" changing
xdotool windowminimize "$main"
desktop_wait 30 "main window minimised by the window manager" minimised
xdotool windowactivate "$main" 2>/dev/null || true
desktop_wait 30 "main window restored" back
sleep 1
xdotool key --clearmodifiers F12
saved() { [ "$("$hive_tool" get 'Godzina 1' 2>/dev/null)" = 21:00:00 ]; }
desktop_wait 30 "the change saved after the window was restored" saved
echo "PASS"
