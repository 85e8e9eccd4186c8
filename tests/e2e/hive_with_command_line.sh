#!/usr/bin/env bash
# The real program, plumtickctl and the user's own file operations on the
# hive, each file operation followed by a command before the program's next
# look at the file, on a clock that runs ten times fast from noon today:
# - the file deleted, then a command: the command waits for the program to
#   write the file back from the reminders it holds, and its change lands
#   beside them;
# - a backup put back with mv, then a command: the program takes the backup
#   into use whole, with the command's change;
# - a backup copied over the live file with cp, alone and followed by a
#   command: the same.
# Each backup holds an every-day reminder whose time has passed, which starts
# its program at the first check that uses the backup.
#
#   hive_with_command_line.sh PLUMTICK REAPER HIVE_TOOL PLUMTICKCTL
set -euo pipefail
. "$(dirname "$0")/desktop.sh"
desktop_setup faketime -- "$@"
plumtickctl=$4

day=$(date -u +%F)
today=$(date -u -d "$day" +%m/%d/%y)
hive=$XDG_CONFIG_HOME/Plumtick/registry.db
export PLUMTICK_REPORT_DUE_CHECKS=1

done_steps=(flag 'Pierwsze uruchomienie' 1 text 'Data pierwszego uruchomienia' "$today"
  flag 'Dotacja dla autora' 1 flag 'Licznik' 1)

# backup NAME SLOT: a hive made elsewhere whose slot SLOT starts NAME.sh
# every day at 11:00.
backup()
{
  cat >"$desktop_tmp/$1.sh" <<EOS
#!/bin/sh
echo started >>"$desktop_tmp/started-$1"
EOS
  chmod +x "$desktop_tmp/$1.sh"
  XDG_CONFIG_HOME=$desktop_tmp/backup-$1 "$hive_tool" "${done_steps[@]}" \
    text "Data rozp. $2" "$today" text "Godzina $2" '11:00:00' number "Tryb $2" 2 \
    text "Uruchom program $2" "$desktop_tmp/$1.sh" flag "Wyłącz komputer $2" 0
}

ctl()
{
  faketime "$day 12:00:00" "$plumtickctl" "$@" 2>>"$desktop_tmp/ctl.log" ||
    desktop_fail "plumtickctl $* failed: $(cat "$desktop_tmp/ctl.log")"
}

# The slots that hold a time in the file at the path, e.g. "1 2".
armed()
{
  local slot list=
  for slot in 1 2 3 4 5 6 7 8 9 10; do
    "$hive_tool" exists "Godzina $slot" 2>/dev/null && list+="$slot "
  done
  echo "${list% }"
}
expect_armed()
{
  local got
  got=$(armed)
  [ "$got" = "$1" ] || desktop_fail "after $2 the file holds the slots '$got', expected '$1'"
}

# The program's own hive: slot 1, fired today already.
"$hive_tool" "${done_steps[@]}" \
  text 'Data rozp. 1' "$today" text 'Godzina 1' '11:00:00' number 'Tryb 1' 2 \
  text 'Data 1' "$today" text 'Wiadomość 1' 'Jeden' flag 'Wyłącz komputer 1' 0
backup moved 3
backup copied 5
backup copied-then-set 6

desktop_start_app "@$day 12:00:00 x10" "$plumtick"
desktop_wait 120 "the first due check" desktop_due_checks_reach 1

# rm, then a command.
rm "$hive"
ctl set 2 --time 23:50 --message 'Dwa'
grep -q 'waiting for the running Plumtick to write it back' "$desktop_tmp/ctl.log" ||
  desktop_fail "plumtickctl did not wait for the file: $(cat "$desktop_tmp/ctl.log")"
expect_armed "1 2" "rm and set"
[ "$("$hive_tool" get 'Wiadomość 1')" = Jeden ] || desktop_fail "slot 1 was not written back whole"

# mv of a backup, then a command.
seen=$(desktop_due_checks)
mv "$desktop_tmp/backup-moved/Plumtick/registry.db" "$hive"
ctl set 4 --time 23:55 --message 'Cztery'
desktop_wait 120 "the moved backup's reminder" test -s "$desktop_tmp/started-moved"
desktop_wait 60 "a due check after it" desktop_due_checks_reach $((seen + 2))
expect_armed "3 4" "mv and set"
[ "$("$hive_tool" get 'Data 3')" = "$today" ] || desktop_fail "slot 3's firing did not reach the file"

# cp of a backup over the live file.
seen=$(desktop_due_checks)
cp "$desktop_tmp/backup-copied/Plumtick/registry.db" "$hive"
desktop_wait 120 "the copied backup's reminder" test -s "$desktop_tmp/started-copied"
desktop_wait 60 "a due check after it" desktop_due_checks_reach $((seen + 2))
expect_armed "5" "cp"
[ "$("$hive_tool" get 'Data 5')" = "$today" ] || desktop_fail "slot 5's firing did not reach the file"

# cp of a backup over the live file, then a command.
seen=$(desktop_due_checks)
cp "$desktop_tmp/backup-copied-then-set/Plumtick/registry.db" "$hive"
ctl set 7 --time 23:59 --message 'Siedem'
desktop_wait 120 "the copied backup's reminder" test -s "$desktop_tmp/started-copied-then-set"
desktop_wait 60 "a due check after it" desktop_due_checks_reach $((seen + 2))
expect_armed "6 7" "cp and set"

for name in moved copied copied-then-set; do
  [ "$(wc -l <"$desktop_tmp/started-$name")" = 1 ] || desktop_fail "$name's reminder fired again"
done
desktop_stop_app || true
expect_armed "6 7" "the end of the program"
echo "PASS"
