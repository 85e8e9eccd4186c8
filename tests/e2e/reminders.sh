#!/usr/bin/env bash
# The real program in the tray of a real desktop, on a clock that runs ten
# times fast from noon today: at its first due check an every-day slot starts
# its program and a one-time slot whose time has passed slides its note into
# the bottom-right corner of the work area, marks both slots fired today and
# appends the note's entry to the archive.
#
#   reminders.sh PLUMTICK REAPER HIVE_TOOL
set -euo pipefail
. "$(dirname "$0")/desktop.sh"
desktop_setup faketime iconv cmp -- "$@"

day=$(date -u +%F)
today=$(date -u -d "$day" +%m/%d/%y)
message='Dentysta o 18:30 — zażółć'

cat >"$desktop_tmp/program.sh" <<EOF
#!/bin/sh
echo "started with \$# arguments" >>"$desktop_tmp/started"
EOF
chmod +x "$desktop_tmp/program.sh"
# No slot powers off; if one ever tried, only this file would tell.
cat >"$desktop_tmp/poweroff.sh" <<EOF
#!/bin/sh
echo "power-off requested" >>"$desktop_tmp/powered-off"
EOF
chmod +x "$desktop_tmp/poweroff.sh"

# The window was sent to the tray before; the one-time start-up steps that
# would open a browser or reach the network are done.
"$hive_tool" \
  flag 'Pierwsze uruchomienie' 1 \
  text 'Data pierwszego uruchomienia' "$today" \
  flag 'Dotacja dla autora' 1 \
  flag 'Licznik' 1 \
  flag 'Archiwizuj Zadania' 1 \
  number 'Płynność' 0 \
  text 'Polecenie wyłączenia' "$desktop_tmp/poweroff.sh" \
  text 'Data rozp. 1' "$today" \
  text 'Godzina 1' '11:59:00' \
  number 'Tryb 1' 2 \
  text 'Uruchom program 1' "$desktop_tmp/program.sh" \
  flag 'Wyłącz komputer 1' 0 \
  text 'Data rozp. 2' "$today" \
  text 'Godzina 2' '11:30:00' \
  number 'Tryb 2' 1 \
  text 'Wiadomość 2' "$message" \
  flag 'Wyłącz komputer 2' 0

desktop_start_app "@$day 12:00:00 x10" "$plumtick"

desktop_wait 60 "tray icon in the panel" desktop_icon_in_tray

desktop_wait 120 "start of the slot's program" test -s "$desktop_tmp/started"

note=
desktop_wait 120 "note window on screen" desktop_find_note

note_in_corner()
{
  work_area_ready || return 1
  note_at=$(desktop_geometry "$note")
  desktop_last="note at $note_at, work area $work_x $work_y $work_w $work_h"
  [ "$note_at" = "$((work_x + work_w - 260)) $((work_y + work_h - 253)) 260 253" ]
}
desktop_wait 60 "note at the bottom-right corner of the work area" note_in_corner
echo "note at $note_at; work area $work_x,$work_y ${work_w}x$work_h"

# Firing writes the fired date and the archive entry before the note rises.
for slot in 1 2; do
  fired=$("$hive_tool" get "Data $slot") || desktop_fail "Data $slot was not written"
  [ "$fired" = "$today" ] || desktop_fail "Data $slot is '$fired', expected '$today'"
done

expected=$desktop_tmp/expected-log
{
  printf '%s 11:30\r\n' "$today"
  printf '%s' "$message" | iconv -f UTF-8 -t WINDOWS-1250
  printf '\r\n---\r\n'
} >"$expected"
log=$XDG_DATA_HOME/Plumtick/Log.txt
[ -f "$log" ] || desktop_fail "no archive at $log"
cmp "$expected" "$log" || {
  od -c "$log" | head -n 20 >&2
  desktop_fail "the archive does not hold exactly the one entry"
}

[ "$(cat "$desktop_tmp/started")" = "started with 0 arguments" ] ||
  desktop_fail "the program was started other than once without arguments: $(cat "$desktop_tmp/started")"
[ ! -e "$desktop_tmp/powered-off" ] && [ ! -e "$desktop_power_trace" ] ||
  desktop_fail "a power-off was requested"
[ -z "$(desktop_windows_named 'Plumtick [0-9.]+')" ] ||
  desktop_fail "the main window opened although it was sent to the tray before"

desktop_stop_app || true
echo "PASS"
