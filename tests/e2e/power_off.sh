#!/usr/bin/env bash
# How the real program powers off, on a clock that runs ten times fast from
# noon today, with a recorder standing in for the user's power-off command.
#
# First start: no power-off command is stored. While the program runs, the
# user stores one and sets a power-off reminder with plumtickctl: when its
# countdown ends, the command stored then is what runs, and no machine tool
# (systemctl) is asked.
#
# Second start: a slot that starts a program and also holds the power-off
# flag (only a task file can set that up) is due in the same check as a
# message slot. The program starts and the message's note rises; no
# countdown ever shows in that note or powers off from it, however long the
# note stays.
#
#   power_off.sh PLUMTICK REAPER HIVE_TOOL PLUMTICKCTL
set -euo pipefail
. "$(dirname "$0")/desktop.sh"
desktop_setup faketime -- "$@"
plumtickctl=$4

day=$(date -u +%F)
today=$(date -u -d "$day" +%m/%d/%y)
export PLUMTICK_REPORT_DUE_CHECKS=1

# recorder NAME: a program that appends one line to the file NAME.
recorder()
{
  cat >"$desktop_tmp/$1.sh" <<SCRIPT
#!/bin/sh
echo started >>"$desktop_tmp/$1"
SCRIPT
  chmod +x "$desktop_tmp/$1.sh"
}
recorder power-off
recorder program

lines()
{
  if [ -e "$desktop_tmp/$1" ]; then wc -l <"$desktop_tmp/$1"; else echo 0; fi
}

"$hive_tool" \
  flag 'Pierwsze uruchomienie' 1 \
  text 'Data pierwszego uruchomienia' "$today" \
  flag 'Dotacja dla autora' 1 \
  flag 'Licznik' 1 \
  number 'Płynność' 0

desktop_start_app "@$day 12:00:00 x10" "$plumtick"
desktop_wait 60 "tray icon in the panel" desktop_icon_in_tray
desktop_wait 120 "the first due check" desktop_due_checks_reach 1

# Both after the start, as a user would: the command, then the reminder.
"$hive_tool" text 'Polecenie wyłączenia' "$desktop_tmp/power-off.sh"
faketime "$day 12:00:00" "$plumtickctl" set 1 --time 12:05 --daily --shutdown ||
  desktop_fail "plumtickctl set refused the power-off reminder"
desktop_wait 120 "the power-off through the stored command" test -s "$desktop_tmp/power-off"
[ ! -e "$desktop_power_trace" ] ||
  desktop_fail "a machine power-off tool was run: $(cat "$desktop_power_trace")"
desktop_stop_app || true
[ "$(lines power-off)" = 1 ] || desktop_fail "the command ran $(lines power-off) times"

# Second start: slot 2 starts a program and holds the power-off flag, slot 3
# shows a message; both are due at the first check.
"$plumtickctl" clear 1 || desktop_fail "plumtickctl clear refused"
"$hive_tool" \
  text 'Data rozp. 2' "$today" \
  text 'Godzina 2' '11:00:00' \
  number 'Tryb 2' 2 \
  text 'Uruchom program 2' "$desktop_tmp/program.sh" \
  flag 'Wyłącz komputer 2' 1 \
  text 'Data rozp. 3' "$today" \
  text 'Godzina 3' '11:00:00' \
  number 'Tryb 3' 2 \
  text 'Wiadomość 3' 'Spotkanie' \
  flag 'Wyłącz komputer 3' 0

desktop_start_app "@$day 12:00:00 x10" "$plumtick"
desktop_wait 120 "start of slot 2's program" test -s "$desktop_tmp/program"
note=
desktop_wait 120 "slot 3's note on screen" desktop_find_note
# A countdown lasts 20 seconds; three checks passed over for the note on
# screen span a minute.
desktop_await_due_checks 120 3
desktop_find_note || desktop_fail "the note left the screen by itself"
[ "$(lines power-off)" = 1 ] || desktop_fail "a countdown powered off from the message's note"
[ ! -e "$desktop_power_trace" ] ||
  desktop_fail "a machine power-off tool was run: $(cat "$desktop_power_trace")"
[ "$(lines program)" = 1 ] || desktop_fail "slot 2's program ran $(lines program) times"
desktop_stop_app || true
echo "PASS"
