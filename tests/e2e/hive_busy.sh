#!/usr/bin/env bash
# The real program while another process holds its hive's write lock, on a
# clock that runs ten times fast from noon today. The reminder due at 12:02
# cannot be marked fired while the lock is held; the due check gives up at
# once each time, and after a minute of that the user is told once, in the
# alert box. Once the lock goes, the reminder starts its program while the
# box still waits for the user (nobody at the screen holds reminders back),
# and the box is never stacked: one is on screen until the user closes it.
#
#   hive_busy.sh PLUMTICK REAPER HIVE_TOOL STORE_WORKER
set -euo pipefail
. "$(dirname "$0")/desktop.sh"
desktop_setup faketime -- "$@"
store_worker=$4

day=$(date -u +%F)
today=$(date -u -d "$day" +%m/%d/%y)
hive=$XDG_CONFIG_HOME/Plumtick/registry.db

cat >"$desktop_tmp/program.sh" <<EOS
#!/bin/sh
echo started >>"$desktop_tmp/started"
EOS
chmod +x "$desktop_tmp/program.sh"

"$hive_tool" \
  flag 'Pierwsze uruchomienie' 1 \
  text 'Data pierwszego uruchomienia' "$today" \
  flag 'Dotacja dla autora' 1 \
  flag 'Licznik' 1 \
  text 'Data rozp. 1' "$today" \
  text 'Godzina 1' '12:02:00' \
  number 'Tryb 1' 2 \
  text 'Uruchom program 1' "$desktop_tmp/program.sh" \
  flag 'Wyłącz komputer 1' 0

export PLUMTICK_REPORT_DUE_CHECKS=1
desktop_start_app "@$day 12:00:00 x10" "$plumtick"
desktop_wait 60 "tray icon in the panel" desktop_icon_in_tray

# The other process: an exclusive transaction held until it is told.
mkfifo "$desktop_tmp/holder.in"
"$store_worker" hold "$hive" <"$desktop_tmp/holder.in" >"$desktop_tmp/holder.out" &
desktop_pids+=($!)
desktop_names+=("the lock's holder")
exec 7>"$desktop_tmp/holder.in"
holding() { grep -q held "$desktop_tmp/holder.out"; }
desktop_wait 30 "the lock taken" holding

desktop_wait 120 "alert about the locked hive" desktop_find_alert
first_alert=$alert
[ ! -e "$desktop_tmp/started" ] || desktop_fail "the reminder fired while the lock was held"

# Later checks fail as well, and say nothing more: the box stays alone.
desktop_await_due_checks 60 2
desktop_find_alert || true
[ "$alerts" = "$first_alert" ] || desktop_fail "the locked hive was reported again: ${alerts:-none}"
[ ! -e "$desktop_tmp/started" ] || desktop_fail "the reminder fired while the lock was held"

# The lock goes while the box is still open: the reminder fires all the same.
echo 0 >&7
released() { grep -q released "$desktop_tmp/holder.out"; }
desktop_wait 30 "the lock let go" released
desktop_wait 60 "start of the reminder's program with the box open" test -s "$desktop_tmp/started"
[ "$("$hive_tool" get 'Data 1')" = "$today" ] || desktop_fail "the reminder was not marked fired"
desktop_find_alert || true
[ "$alerts" = "$first_alert" ] || desktop_fail "not the one box on screen: ${alerts:-none}"

desktop_answer_box "$first_alert" 60 click
desktop_find_alert && desktop_fail "another alert box followed the answered one: $alerts"
exec 7>&-

desktop_stop_app || true
echo "PASS: a locked hive holds the reminder back, is reported once after a minute, and the reminder fires once the lock goes, with the box still open"
