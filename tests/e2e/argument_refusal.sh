#!/usr/bin/env bash
# The program started with an argument (a task file handed over by a file
# manager) shows only a box that points to File > Open, and ends when it is
# closed, before it has created its hive or data folder.
#
#   argument_refusal.sh PLUMTICK REAPER TASK_FILE
set -euo pipefail
plumtick=$1
desktop_reaper=$2
task_file=$3
. "$(dirname "$0")/desktop.sh"

desktop_begin
desktop_start --no-tray

cp "$task_file" "$desktop_tmp/Zadania.ptk"
desktop_start_app "" "$plumtick" "$desktop_tmp/Zadania.ptk"

box=
only_the_box()
{
  local windows
  windows=$(xdotool search --onlyvisible --pid "$desktop_app_pid" 2>/dev/null || true)
  desktop_last="windows: ${windows//$'\n'/ }"
  [ -n "$windows" ] && [ "$(wc -l <<<"$windows")" = 1 ] || return 1
  [ "$(xdotool getwindowname "$windows")" = Plumtick ] || return 1
  box=$windows
}
desktop_wait 60 "message box as the program's only window" only_the_box

# A plain box with the program's name as title, not the main window. Had the
# program gone on to start up, it would not end when the box is answered.
desktop_answer_box "$box" 60
status=0
desktop_app_ends 60 || status=$?
[ "$status" = 0 ] || desktop_fail "the program ended with status $status"

[ ! -e "$XDG_CONFIG_HOME/Plumtick" ] || desktop_fail "a hive folder was created: $(ls -R "$XDG_CONFIG_HOME")"
[ ! -e "$XDG_DATA_HOME/Plumtick" ] || desktop_fail "a data folder was created"
echo "PASS"
