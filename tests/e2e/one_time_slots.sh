#!/usr/bin/env bash
# One-time slots that fire without a note for the user to close, over two
# days of a clock that runs ten times fast. The first day a one-time program
# slot starts its program and a one-time power-off slot counts down to the
# power-off recorder; both are then done and gone from the hive. At the next
# start, the day after, an every-day program slot starts again and a slot
# placed after them (which a power-off note on screen would hold back) starts
# as well, but neither one-time slot acts again.
#
#   one_time_slots.sh PLUMTICK REAPER HIVE_TOOL
set -euo pipefail
. "$(dirname "$0")/desktop.sh"
desktop_setup faketime -- "$@"

day=$(date -u +%F)
next_day=$(date -u -d "$day + 1 day" +%F)
today=$(date -u -d "$day" +%m/%d/%y)
tomorrow=$(date -u -d "$next_day" +%m/%d/%y)

# recorder NAME: a program that appends one line to the file NAME.
recorder()
{
  cat >"$desktop_tmp/$1.sh" <<SCRIPT
#!/bin/sh
echo started >>"$desktop_tmp/$1"
SCRIPT
  chmod +x "$desktop_tmp/$1.sh"
}
recorder every-day
recorder one-time
recorder day-two
recorder power-off

"$hive_tool" \
  flag 'Pierwsze uruchomienie' 1 \
  text 'Data pierwszego uruchomienia' "$today" \
  flag 'Dotacja dla autora' 1 \
  flag 'Licznik' 1 \
  number 'Płynność' 0 \
  text 'Polecenie wyłączenia' "$desktop_tmp/power-off.sh" \
  text 'Data rozp. 1' "$today" \
  text 'Godzina 1' '11:00:00' \
  number 'Tryb 1' 2 \
  text 'Uruchom program 1' "$desktop_tmp/every-day.sh" \
  flag 'Wyłącz komputer 1' 0 \
  text 'Data rozp. 2' "$today" \
  text 'Godzina 2' '11:00:00' \
  number 'Tryb 2' 1 \
  text 'Uruchom program 2' "$desktop_tmp/one-time.sh" \
  flag 'Wyłącz komputer 2' 0 \
  text 'Data rozp. 3' "$today" \
  text 'Godzina 3' '11:30:00' \
  number 'Tryb 3' 1 \
  text 'Wiadomość 3' '' \
  flag 'Wyłącz komputer 3' 1 \
  text 'Data rozp. 4' "$tomorrow" \
  text 'Godzina 4' '11:00:00' \
  number 'Tryb 4' 2 \
  text 'Uruchom program 4' "$desktop_tmp/day-two.sh" \
  flag 'Wyłącz komputer 4' 0

lines()
{
  if [ -e "$desktop_tmp/$1" ]; then wc -l <"$desktop_tmp/$1"; else echo 0; fi
}
expect_lines()
{
  local got
  got=$(lines "$1")
  [ "$got" = "$2" ] || desktop_fail "$1 ran $got times on $3, expected $2"
}
expect_gone()
{
  local stem
  for stem in Godzina 'Data rozp.' Tryb Data 'Wyłącz komputer' 'Uruchom program'; do
    ! "$hive_tool" exists "$stem $1" 2>/dev/null ||
      desktop_fail "slot $1 still holds '$stem $1' on $2"
  done
}

# Day one: everything due fires; the countdown runs out with nobody at the
# screen and asks the recorder for the power-off.
desktop_start_app "@$day 12:00:00 x10" "$plumtick"
desktop_wait 120 "the one-time slot's program" test -s "$desktop_tmp/one-time"
desktop_wait 120 "the power-off request" test -s "$desktop_tmp/power-off"
# The slots are deleted before the power-off is asked for.
expect_gone 2 "$day"
expect_gone 3 "$day"
[ "$("$hive_tool" get 'Data 1')" = "$today" ] || desktop_fail "the every-day slot did not fire on $day"
[ "$("$hive_tool" get 'Godzina 1')" = 11:00:00 ] || desktop_fail "the every-day slot changed"
desktop_stop_app || true
expect_lines every-day 1 "$day"
expect_lines one-time 1 "$day"
expect_lines power-off 1 "$day"
expect_lines day-two 0 "$day"

# Day two, a new login: the slots after the one-time ones start only when no
# power-off note is on screen.
desktop_start_app "@$next_day 12:00:00 x10" "$plumtick"
desktop_wait 120 "the day-two slot's program" test -s "$desktop_tmp/day-two"
[ "$("$hive_tool" get 'Data 1')" = "$tomorrow" ] ||
  desktop_fail "the every-day slot did not fire on $next_day"
expect_gone 2 "$next_day"
expect_gone 3 "$next_day"
desktop_stop_app || true
expect_lines every-day 2 "$next_day"
expect_lines one-time 1 "$next_day"
expect_lines power-off 1 "$next_day"
[ ! -e "$desktop_power_trace" ] || desktop_fail "a machine power-off tool was run: $(cat "$desktop_power_trace")"
echo "PASS"
