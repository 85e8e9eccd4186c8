#!/usr/bin/env bash
# The real program while its hive is replaced and then deleted under it, on a
# clock that runs ten times fast from noon today. A backup renamed over the
# file is taken into use: its reminder starts its program and the replaced
# file's reminder, due at the same minute, does not. A deleted file is
# written again by the running program with everything it held, and the
# program says so once, naming the file, on standard error.
#
#   hive_file.sh PLUMTICK REAPER HIVE_TOOL
set -euo pipefail
. "$(dirname "$0")/desktop.sh"
desktop_setup faketime -- "$@"

day=$(date -u +%F)
today=$(date -u -d "$day" +%m/%d/%y)
hive=$XDG_CONFIG_HOME/Plumtick/registry.db

for name in old restored; do
  cat >"$desktop_tmp/$name.sh" <<EOS
#!/bin/sh
echo started >>"$desktop_tmp/started-$name"
EOS
  chmod +x "$desktop_tmp/$name.sh"
done

# Both hives: the window was sent to the tray before and the one-time
# start-up steps are done. The program's own has slot 1 start old.sh at
# 12:04 every day; the backup, made elsewhere, has slot 2 start restored.sh
# at the same minute.
done_steps=(flag 'Pierwsze uruchomienie' 1 text 'Data pierwszego uruchomienia' "$today"
  flag 'Dotacja dla autora' 1 flag 'Licznik' 1)
"$hive_tool" "${done_steps[@]}" \
  text 'Data rozp. 1' "$today" text 'Godzina 1' '12:04:00' number 'Tryb 1' 2 \
  text 'Uruchom program 1' "$desktop_tmp/old.sh" flag 'Wyłącz komputer 1' 0
XDG_CONFIG_HOME=$desktop_tmp/backup "$hive_tool" "${done_steps[@]}" \
  text 'Data rozp. 2' "$today" text 'Godzina 2' '12:04:00' number 'Tryb 2' 2 \
  text 'Uruchom program 2' "$desktop_tmp/restored.sh" flag 'Wyłącz komputer 2' 0

export PLUMTICK_REPORT_DUE_CHECKS=1
desktop_start_app "@$day 12:00:00 x10" "$plumtick"
desktop_wait 60 "tray icon in the panel" desktop_icon_in_tray

mv "$desktop_tmp/backup/Plumtick/registry.db" "$hive"
desktop_wait 120 "start of the restored slot's program" test -s "$desktop_tmp/started-restored"
# Slot 1 comes first in every due check: had it still been there, it would
# have fired in the same one. Two more checks pass.
desktop_await_due_checks 60 2
[ ! -e "$desktop_tmp/started-old" ] || desktop_fail "the replaced file's reminder fired"
[ "$(wc -l <"$desktop_tmp/started-restored")" = 1 ] ||
  desktop_fail "the restored reminder fired more than once"
grep -v '^plumtick: due check' "$desktop_tmp/app.log" | grep -q "$hive" &&
  desktop_fail "a usable replacement was reported: $(cat "$desktop_tmp/app.log")"

rm "$hive"
desktop_wait 60 "the hive written again" test -s "$hive"
desktop_wait 30 "the notice on standard error" grep -q "$hive" "$desktop_tmp/app.log"
# Further due checks find the file in place and say nothing more.
desktop_await_due_checks 60 2
[ "$(grep -c "$hive" "$desktop_tmp/app.log")" = 1 ] ||
  desktop_fail "the deleted file was not reported once: $(cat "$desktop_tmp/app.log")"
for pair in "Uruchom program 2=$desktop_tmp/restored.sh" "Data 2=$today" 'Godzina 2=12:04:00'; do
  name=${pair%%=*}
  got=$("$hive_tool" get "$name") || desktop_fail "$name is missing from the file written again"
  [ "$got" = "${pair#*=}" ] || desktop_fail "$name is '$got', expected ${pair#*=}"
done
"$hive_tool" exists 'Godzina 1' 2>/dev/null && desktop_fail "the replaced file's slot came back"
[ "$(stat -c %a "$hive")" = 600 ] || desktop_fail "the file written again is not private"
[ ! -e "$desktop_tmp/started-old" ] || desktop_fail "the replaced file's reminder fired"

desktop_stop_app || true
echo "PASS: a restored hive is taken into use, a deleted one is written again and reported once"
