#!/usr/bin/env bash
# plumtickctl arms a slot of the real program while it runs in the tray of a
# real desktop, on a clock that runs ten times fast from noon today: at a due
# check after the command the program fires the slot as if the editor had
# saved it, sliding its note in, marking it fired today and archiving it.
#
#   plumtickctl.sh PLUMTICK REAPER HIVE_TOOL PLUMTICKCTL
set -euo pipefail
. "$(dirname "$0")/desktop.sh"
desktop_setup faketime iconv cmp -- "$@"
plumtickctl=$4

day=$(date -u +%F)
today=$(date -u -d "$day" +%m/%d/%y)
message='Kopia zapasowa — zażółć'

# The window was sent to the tray before; the one-time start-up steps that
# would open a browser or reach the network are done. No slot is armed.
"$hive_tool" \
  flag 'Pierwsze uruchomienie' 1 \
  text 'Data pierwszego uruchomienia' "$today" \
  flag 'Dotacja dla autora' 1 \
  flag 'Licznik' 1 \
  flag 'Archiwizuj Zadania' 1 \
  number 'Płynność' 0

desktop_start_app "@$day 12:00:00 x10" "$plumtick"
desktop_wait 60 "tray icon in the panel" desktop_icon_in_tray

# The command stands at noon as well, so that 12:03 today is still to come
# for it whatever the machine's own clock says.
faketime "$day 12:00:00" "$plumtickctl" set 4 --time 12:03 --message "$message" ||
  desktop_fail "plumtickctl set refused the slot"
[ "$("$hive_tool" get 'Godzina 4')" = 12:03:00 ] || desktop_fail "slot 4 is not armed"

note=
desktop_wait 120 "the slot's note on screen" desktop_find_note

fired=$("$hive_tool" get 'Data 4') || desktop_fail "Data 4 was not written"
[ "$fired" = "$today" ] || desktop_fail "Data 4 is '$fired', expected '$today'"
expected=$desktop_tmp/expected-log
{
  printf '%s 12:03\r\n' "$today"
  printf '%s' "$message" | iconv -f UTF-8 -t WINDOWS-1250
  printf '\r\n---\r\n'
} >"$expected"
log=$XDG_DATA_HOME/Plumtick/Log.txt
cmp "$expected" "$log" || desktop_fail "the archive does not hold exactly the slot's entry"
# And the command reads the archive back as the user wrote the message.
[ "$("$plumtickctl" archive)" = "$(printf '%s\n%s\n---' "$today 12:03" "$message")" ] ||
  desktop_fail "plumtickctl archive printed: $("$plumtickctl" archive)"

desktop_stop_app || true
echo "PASS"
