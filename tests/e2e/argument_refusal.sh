#!/usr/bin/env bash
# The program started with an argument (a task file handed over by a file
# manager) shows only a box that points to File > Open, and ends when it is
# closed, before it has created its hive or data folder. Only --help and
# --version are answered, on standard output and without a display.
#
#   argument_refusal.sh PLUMTICK REAPER HIVE_TOOL TASK_FILE VERSION
set -euo pipefail
. "$(dirname "$0")/desktop.sh"
desktop_args "$@"
task_file=$4
version=$5

no_folders()
{
  [ ! -e "$XDG_CONFIG_HOME/Plumtick" ] || desktop_fail "$1: a hive folder was created: $(ls -R "$XDG_CONFIG_HOME")"
  [ ! -e "$XDG_DATA_HOME/Plumtick" ] || desktop_fail "$1: a data folder was created"
}

desktop_begin
# No display yet: these two must not need one.
# argument | what standard output must hold
while IFS='|' read -r argument expected; do
  status=0
  timeout 20 "$plumtick" "$argument" </dev/null >"$desktop_tmp/out" 2>"$desktop_tmp/err" || status=$?
  [ "$status" = 0 ] || desktop_fail "$argument: status $status: $(cat "$desktop_tmp/err")"
  grep -qxF "$expected" "$desktop_tmp/out" || desktop_fail "$argument: printed $(cat "$desktop_tmp/out")"
  [ ! -s "$desktop_tmp/err" ] || desktop_fail "$argument: wrote to standard error: $(cat "$desktop_tmp/err")"
  no_folders "$argument"
done <<EOF2
--version|Plumtick $version
--help|Usage: plumtick [--help | --version]
EOF2

desktop_start --no-tray

cp "$task_file" "$desktop_tmp/Zadania.ptk"
# A task file, as a file manager hands it over, and an answered argument that
# comes with another one.
for arguments in "$desktop_tmp/Zadania.ptk" "--version --help"; do
  # shellcheck disable=SC2086
  desktop_start_app "" "$plumtick" $arguments
  desktop_wait 60 "message box as the program's only window" desktop_only_box

  # A plain box with the program's name as title, not the main window. Had the
  # program gone on to start up, it would not end when the box is answered.
  desktop_answer_box "$box" 60
  status=0
  desktop_app_ends 60 || status=$?
  [ "$status" = 0 ] || desktop_fail "$arguments: the program ended with status $status"
  no_folders "$arguments"
done
echo "PASS"
