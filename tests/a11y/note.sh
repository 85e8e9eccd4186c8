#!/usr/bin/env bash
# The note as a screen reader meets it, on the real program in the tray of a
# throw-away desktop with the accessibility bus:
# - a rising note is a notification named by its message, spoken without
#   the main window ever being open; Alt+F4 on it does what its close
#   picture does (the one-time slot is deleted);
# - the shutdown countdown announces its start in full, then the count every
#   five seconds and each of the last five, and powers off through the
#   stand-in at 0;
# - Esc on the note during a countdown stops it: no power-off, slot deleted.
#
#   note.sh PLUMTICK REAPER HIVE_TOOL
set -euo pipefail
plumtick=$1
desktop_reaper=$2
hive_tool=$3
here=$(dirname "$0")
. "$here/../e2e/desktop.sh"
. "$here/a11y.sh"

desktop_require faketime
desktop_begin
desktop_start
a11y_begin

day=$(date -u +%F)
today=$(date -u -d "$day" +%m/%d/%y)
message='Dentysta o 18:30 — zażółć'

cat >"$desktop_tmp/poweroff.sh" <<EOF
#!/bin/sh
echo "power-off requested" >>"$desktop_tmp/powered-off"
EOF
chmod +x "$desktop_tmp/poweroff.sh"

# The window was sent to the tray before; nothing at start-up reaches out.
# Slot SLOT (2 unless set) is one-time and due at once: prepare_hive
# MESSAGE POWER_OFF.
slot=2
prepare_hive()
{
  "$hive_tool" \
    flag 'Pierwsze uruchomienie' 1 \
    text 'Data pierwszego uruchomienia' "$today" \
    flag 'Dotacja dla autora' 1 \
    flag 'Licznik' 1 \
    number 'Płynność' 0 \
    number 'Język' 1 \
    text 'Polecenie wyłączenia' "$desktop_tmp/poweroff.sh" \
    text "Data rozp. $slot" "$today" \
    text "Godzina $slot" '11:30:00' \
    number "Tryb $slot" 1 \
    text "Wiadomość $slot" "$1" \
    flag "Wyłącz komputer $slot" "$2"
}

note=

note_gone()
{
  ! desktop_find_note
}

# The names of the notifications that came into view, in their order. The
# listeners also take the name changes, which keep their copies of the names
# up to date.
notifications()
{
  "$a11y_python" -c '
import json, sys
for line in open(sys.argv[1], encoding="utf-8"):
    e = json.loads(line)
    if (e.get("type") == "object:state-changed:showing" and e.get("detail1") == 1
            and e.get("role") == "notification"):
        print(e.get("name") or "")' "$1"
}

# notified EVENTS NAME: a notification named exactly NAME came into view.
notified()
{
  notifications "$1" | grep -qxF "$2"
}

# The note has the input focus, not only the window manager's mark of the
# active window: a note shown without taking the keyboard can be marked
# active by the window manager when nothing else had the focus.
note_focused()
{
  (($(xdotool getwindowfocus -f 2>/dev/null || echo 0) == $(printf '%d' "$note"))) && return 0
  xdotool windowactivate "$note" 2>/dev/null || true
  xdotool windowfocus "$note" 2>/dev/null || true
  return 1
}

# focus_note_and KEYS: the window manager gives the note the focus, then
# the keys are typed into it.
focus_note_and()
{
  desktop_wait 30 "note with the focus" note_focused
  xdotool key --clearmodifiers "$1"
}

slot_gone()
{
  ! "$hive_tool" exists "Tryb $slot" >/dev/null
}

# --- A note in the tray, closed with Alt+F4 ---------------------------------
prepare_hive "$message" 0
events=$desktop_tmp/note-events.jsonl
a11y_listen "$events" object:state-changed:showing object:property-change:accessible-name
a11y_start_app "@$day 12:00:00 x10" "$plumtick"
desktop_wait 120 "note window on screen" desktop_find_note
desktop_wait 30 "notification named by the message" notified "$events" "$message"
[ -z "$(desktop_windows_named 'Plumtick [0-9.]+')" ] ||
  desktop_fail "the main window opened although the program started in the tray"
focus_note_and alt+F4
desktop_wait 30 "note closed by Alt+F4" note_gone
desktop_wait 30 "one-time slot deleted by Alt+F4" slot_gone
desktop_stop_app || true

# --- A countdown to the end -----------------------------------------------
# Twice as fast as real time: the count's steps stay apart for the listener.
prepare_hive '' 1
events=$desktop_tmp/countdown-events.jsonl
a11y_listen "$events" object:state-changed:showing object:property-change:accessible-name
a11y_start_app "@$day 12:00:00 x2" "$plumtick"
desktop_wait 120 "countdown's power-off through the stand-in" test -s "$desktop_tmp/powered-off"
expected="Wyłączanie komputera ! Odliczam ... 19 Zamknij to okno, aby przerwać."
for n in 15 10 5 4 3 2 1; do
  expected+=$'\n'"Odliczam ... $n"
done
sleep 2
[ "$(wc -l <"$desktop_tmp/powered-off")" = 1 ] ||
  desktop_fail "the countdown asked for the power-off more than once"
heard=$(notifications "$events" | grep 'Odliczam' || true)
[ "$heard" = "$expected" ] || desktop_fail "the countdown was announced as:
$heard
expected:
$expected"
desktop_stop_app || true
rm -f "$desktop_tmp/powered-off"

# --- Esc stops a countdown ------------------------------------------------
# The slot of the countdown above has fired today; another one is due.
slot=3
prepare_hive '' 1
events=$desktop_tmp/stop-events.jsonl
a11y_listen "$events" object:state-changed:showing object:property-change:accessible-name
a11y_start_app "@$day 12:00:00 x2" "$plumtick"
desktop_wait 120 "countdown's start announced" grep -q 'Odliczam ... 19' "$events"
desktop_find_note || desktop_fail "no note for the countdown"
focus_note_and Escape
desktop_wait 30 "note closed by Esc" note_gone
desktop_wait 30 "one-time slot deleted by Esc" slot_gone
# Longer than the rest of the countdown would have taken.
sleep 12
[ ! -e "$desktop_tmp/powered-off" ] || desktop_fail "the power-off ran after Esc had closed the note"
[ ! -e "$desktop_power_trace" ] || desktop_fail "a machine power tool ran"
desktop_stop_app || true
echo "PASS"
