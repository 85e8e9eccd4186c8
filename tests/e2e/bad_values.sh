#!/usr/bin/env bash
# The real program on a hive holding values of the wrong type: settings stored
# as texts, and slot 1's mode stored as the text "abc". The program starts,
# writes the settings back as numbers, passes slot 1 over and starts the
# programs of slots 2 and 3 when each is due; the user is told about slot 1
# once, in one alert box, not at every due check. Slot 3 fires while that
# box still waits for the user.
#
#   bad_values.sh PLUMTICK REAPER HIVE_TOOL
set -euo pipefail
. "$(dirname "$0")/desktop.sh"
desktop_setup faketime -- "$@"

day=$(date -u +%F)
today=$(date -u -d "$day" +%m/%d/%y)

for slot in 2 3; do
  cat >"$desktop_tmp/program$slot.sh" <<EOS
#!/bin/sh
echo started >>"$desktop_tmp/started$slot"
EOS
  chmod +x "$desktop_tmp/program$slot.sh"
done

# Slot 2 is due at the first due check (about 12:01:20 on the fast clock),
# slot 3 a few checks later.
"$hive_tool" \
  flag 'Pierwsze uruchomienie' 1 \
  text 'Data pierwszego uruchomienia' "$today" \
  flag 'Dotacja dla autora' 1 \
  flag 'Licznik' 1 \
  text 'Archiwizuj Zadania' 'tak' \
  text 'Płynność' 'abc' \
  text '12 h' '1' \
  text '24 h' '0' \
  text 'Data rozp. 1' "$today" \
  text 'Godzina 1' '11:00:00' \
  text 'Tryb 1' 'abc' \
  text 'Wiadomość 1' 'Nigdy' \
  flag 'Wyłącz komputer 1' 0 \
  text 'Data rozp. 2' "$today" \
  text 'Godzina 2' '11:30:00' \
  number 'Tryb 2' 2 \
  text 'Uruchom program 2' "$desktop_tmp/program2.sh" \
  flag 'Wyłącz komputer 2' 0 \
  text 'Data rozp. 3' "$today" \
  text 'Godzina 3' '12:03:00' \
  number 'Tryb 3' 2 \
  text 'Uruchom program 3' "$desktop_tmp/program3.sh" \
  flag 'Wyłącz komputer 3' 0

export PLUMTICK_REPORT_DUE_CHECKS=1
desktop_start_app "@$day 12:00:00 x10" "$plumtick"

desktop_wait 120 "start of slot 2's program" test -s "$desktop_tmp/started2"
desktop_wait 60 "alert about slot 1" desktop_find_alert
first_alert=$alert

# The settings were written back as numbers when the program started.
for pair in 'Archiwizuj Zadania=1' 'Płynność=5' '12 h=0' '24 h=1'; do
  name=${pair%=*}
  got=$("$hive_tool" get "$name")
  [ "$got" = "${pair#*=}" ] || desktop_fail "$name is '$got', expected ${pair#*=}"
done

# Later checks pass slot 1 over again and fire slot 3 while the box is
# open; no second box joins it.
desktop_wait 120 "start of slot 3's program with the box open" test -s "$desktop_tmp/started3"
desktop_find_alert || true
[ "$alerts" = "$first_alert" ] || desktop_fail "not the one alert about slot 1 on screen: ${alerts:-none}"

# Answered with its OK button.
desktop_answer_box "$first_alert" 60 click
desktop_find_alert && desktop_fail "another alert box followed the answered one: $alerts"

# Two more checks after it closed stay silent.
desktop_await_due_checks 60 2
desktop_find_alert && desktop_fail "the alert about slot 1 was shown again"

"$hive_tool" exists 'Data 1' 2>/dev/null && desktop_fail "slot 1 fired"
for slot in 2 3; do
  [ "$(cat "$desktop_tmp/started$slot")" = started ] ||
    desktop_fail "slot $slot's program started other than once"
done

desktop_stop_app || true
echo "PASS"
