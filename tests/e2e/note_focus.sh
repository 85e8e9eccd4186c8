#!/usr/bin/env bash
# A rising note does not take the keyboard from the program the user is
# typing in: while another program's window is active, with a click of the
# user in it, the note comes up above it and that window stays the active
# one with the input focus.
#
#   note_focus.sh PLUMTICK REAPER HIVE_TOOL WM
#
# WM: openbox or xfwm4 (with its settings on the test's session bus).
set -euo pipefail
. "$(dirname "$0")/desktop.sh"
wm=$4
# xfwm4 takes its settings from the session bus in force: one of the test's
# own.
setup=(faketime xmessage --wm "$wm")
[ "$wm" = xfwm4 ] && setup+=(xfconf-query --session-bus)
desktop_setup "${setup[@]}" -- "$@"

day=$(date -u +%F)
today=$(date -u -d "$day" +%m/%d/%y)
"$hive_tool" \
  flag 'Pierwsze uruchomienie' 1 \
  text 'Data pierwszego uruchomienia' "$today" \
  flag 'Dotacja dla autora' 1 \
  flag 'Licznik' 1 \
  number 'Płynność' 0 \
  text 'Data rozp. 2' "$today" \
  text 'Godzina 2' '11:30:00' \
  number 'Tryb 2' 1 \
  text 'Wiadomość 2' 'Dentysta o 18:30'

# The window the user types in.
xmessage -geometry 500x300+100+100 'A window of another program' >"$desktop_tmp/other.log" 2>&1 &
desktop_pids+=($!)
desktop_names+=(xmessage)
other_window() { other=$(xdotool search --onlyvisible --class xmessage 2>/dev/null | head -n1); [ -n "$other" ]; }
desktop_wait 30 "the other program's window" other_window
xdotool windowactivate "$other" 2>/dev/null || true
xdotool mousemove --window "$other" 20 20 click 1

active_is_other()
{
  local active
  active=$(xdotool getactivewindow 2>/dev/null) || active=none
  desktop_last="active $active"
  (($(printf '%d' "$active") == $(printf '%d' "$other")))
}
desktop_wait 30 "the other program's window active" active_is_other

note=

export PLUMTICK_REPORT_DUE_CHECKS=1
desktop_start_app "@$day 12:00:00 x10" "$plumtick"
desktop_wait 120 "note on screen" desktop_find_note
# The first due check raised the note and ends once it has arrived in its
# corner; the next one is passed over with the note on screen. By then the
# program has asked the window manager for all it ever asks for a note, and
# the window manager has had two seconds to hand the focus over, had it been
# asked.
desktop_wait 60 "the end of the due check that raised the note" desktop_due_checks_reach 1
desktop_await_due_checks 60 1
active_is_other || desktop_fail "the note took the keyboard: $desktop_last, note $note"
# The focus itself, not only the window manager's record of it: it is in the
# other program's window or one of its own.
focus=$(xdotool getwindowfocus -f 2>/dev/null) || focus=none
xwininfo -root -tree | awk -v f="$(printf '0x%x' "$focus")" '$1 == f' | grep -q xmessage ||
  [ "$(printf '%d' "$focus")" = "$(printf '%d' "$other")" ] ||
  desktop_fail "the input focus left the other program's window (focus $focus)"
# Above it all the same.
stacking=$(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/,//g')
last=$(awk '{print $NF}' <<<"$stacking")
(($(printf '%d' "$last") == $(printf '%d' "$note"))) ||
  desktop_fail "the note is not above the other windows: stacking $stacking, note $note"
desktop_stop_app || true
echo "PASS"
