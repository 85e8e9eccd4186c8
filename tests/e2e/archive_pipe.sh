#!/usr/bin/env bash
# The real program with a pipe (FIFO) in the archive's place, on a clock that
# runs ten times fast: a one-time slot with a message longer than a pipe
# holds fires at the first due check; the program tells the user that the
# message could not be archived, goes on answering, and the note rises; the
# pipe stays where it is. A program that waited on the pipe would show
# neither the alert nor the note: the waits below bound the test.
#
#   archive_pipe.sh PLUMTICK REAPER HIVE_TOOL
set -euo pipefail
. "$(dirname "$0")/desktop.sh"
desktop_setup faketime mkfifo -- "$@"

day=$(date -u +%F)
today=$(date -u -d "$day" +%m/%d/%y)
# A pipe's buffer holds 64 KiB; a writer of more waits for a reader.
message=$(head -c 70000 /dev/zero | tr '\0' 'x')

"$hive_tool" \
  flag 'Pierwsze uruchomienie' 1 \
  text 'Data pierwszego uruchomienia' "$today" \
  flag 'Dotacja dla autora' 1 \
  flag 'Licznik' 1 \
  flag 'Archiwizuj Zadania' 1 \
  number 'Płynność' 0 \
  text 'Data rozp. 2' "$today" \
  text 'Godzina 2' '11:30:00' \
  number 'Tryb 2' 1 \
  text 'Wiadomość 2' "$message" \
  flag 'Wyłącz komputer 2' 0
archive=$XDG_DATA_HOME/Plumtick/Log.txt
mkdir -p "$(dirname "$archive")"
mkfifo -m 600 "$archive"

desktop_start_app "@$day 12:00:00 x10" "$plumtick"

desktop_wait 120 "alert that the message could not be archived" desktop_find_alert
# Slot 2 counts as fired before its entry is attempted.
[ "$("$hive_tool" get 'Data 2')" = "$today" ] || desktop_fail "slot 2 is not marked fired today"

# The window thread answers: the alert's OK button closes it.
desktop_answer_box "$alert" 60 click
desktop_find_alert && desktop_fail "another alert box followed the answered one: $alerts"

note=
desktop_wait 120 "note window on screen" desktop_find_note
[ -p "$archive" ] || desktop_fail "the pipe in the archive's place was replaced"

desktop_stop_app || true
echo "PASS"
