#!/usr/bin/env bash
# Plumtick's footprint at rest, side by side with a bare Qt tray program
# (bench/bare/) built with the same compiler and flags (Release).
#
#   bench/footprint.sh [--short] [--after-use] [--runs N] [--plumtick PROGRAM]
#
# --plumtick measures another build of the program, an installed one for
# example, against the bare program built here.
#
# Each run starts the bare program and then Plumtick on one throw-away desktop
# with a tray (Xvfb, openbox, trayer), each under a session bus of its own.
# Plumtick starts as it does on a user's machine after the first day: its main
# window was sent to the tray before (no window opens) and the one-time steps
# that would open a browser or reach the network are done. Plumtick starts
# once the bare program's first 10 s are over, so that neither start-up
# falls in the other's measured spans.
#
# --after-use measures both after their windows were used: once its first
# 10 s are measured, each program's window is opened from its tray icon and
# closed, twice (Plumtick's with its task table opened by F7 and closed in
# between, and the window sent back to the tray with Esc), all before its
# rest begins. The opening times, from the click on the icon to the window on
# the screen, are added to the table: the first showing, which makes the
# window, and the later one.
#
# Measured for each program, from its exec:
#   CPU in the first 10 s     CPU time of all its threads; waits do not count
#   at rest, over a minute from 65 s (in --short, 20 s from 65 s, which still
#   holds Plumtick's first due check at 80 s):
#     CPU a minute, wake-ups a minute (voluntary context switches)
#   at the end of that span: RSS, Pss, private memory (clean + dirty) and
#   of it the written part (dirty), heap (resident anonymous memory), threads,
#   shared objects mapped
# and printed as medians over the runs, with Plumtick / bare ratios.
#
# Builds into build-footprint/ (or $PLUMTICK_FOOTPRINT_BUILD). A full run of
# the default 5 runs takes about 12 minutes, --short about 5.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"

runs=
rest_span=60
after_use=
other_plumtick=
while [ $# -gt 0 ]; do
  case $1 in
  --short) rest_span=20 runs=${runs:-3} ;;
  --after-use) after_use=yes ;;
  --runs) runs=$2 && shift ;;
  --plumtick) other_plumtick=$(realpath "$2") && shift ;;
  *)
    echo "usage: bench/footprint.sh [--short] [--after-use] [--runs N] [--plumtick PROGRAM]" >&2
    exit 2
    ;;
  esac
  shift
done
runs=${runs:-5}
rest_from=65
first_span=10

scripts/setup.sh
build=${PLUMTICK_FOOTPRINT_BUILD:-$top/build-footprint}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target plumtick plumtick_bare_tray plumtick_rest_probe \
  plumtick_hive_tool plumtick_reaper >/dev/null
plumtick=${other_plumtick:-$build/src/app/plumtick}
bare=$build/bench/plumtick_bare_tray
# A program just linked has its pages still waiting to be written to the
# disk, and such pages count as written (dirty) memory of whoever maps them;
# an installed program's never do.
sync "$plumtick" "$bare"
probe=$build/bench/plumtick_rest_probe
hive_tool=$build/tests/e2e/plumtick_hive_tool
desktop_reaper=$build/tests/e2e/plumtick_reaper

. tests/e2e/desktop.sh
desktop_begin
desktop_start

clock_ticks=$(getconf CLK_TCK)

# Seconds since the process was made, from its start time in /proc.
age()
{
  local uptime start
  read -r uptime _ </proc/uptime
  # The start time is field 22, counted after the command's closing bracket.
  start=$(sed 's/.*) //' "/proc/$1/stat" | awk '{print $20}')
  awk -v u="$uptime" -v s="$start" -v hz="$clock_ticks" 'BEGIN {printf "%.2f", u - s / hz}'
}

# wait_age PID SECONDS: returns when the process is that old.
wait_age()
{
  local pid=$1 seconds=$2 now
  while :; do
    desktop_alive "$pid" || desktop_fail "process $pid ended"
    now=$(age "$pid")
    awk -v n="$now" -v s="$seconds" 'BEGIN {exit !(n >= s)}' && return 0
    sleep 0.1
  done
}

# The tray icon's window of the program with this executable name; sets icon.
tray_icon()
{
  local w tree
  icon=
  for w in $(xdotool search --class trayer 2>/dev/null); do
    tree=$(xwininfo -tree -id "$w" 2>/dev/null) || continue
    icon=$(awk -v name="(\"$1\" " 'index($0, name) {print $1; exit}' <<<"$tree")
    [ -n "$icon" ] && return 0
  done
  return 1
}

# The visible window with this title (an extended regular expression); sets
# shown.
shown_window()
{
  shown=$(desktop_windows_named "$1" | head -n 1)
  [ -n "$shown" ]
}

window_gone() { ! shown_window "$1"; }

# open_from_tray NAME TITLE: clicks the program's tray icon and waits for its
# window; sets shown, and opened_ms to the milliseconds from the click to the
# window on the screen.
open_from_tray()
{
  local name=$1 title=$2 from i
  desktop_wait 30 "$name's tray icon" tray_icon "$name"
  from=$(date +%s%N)
  xdotool mousemove --window "$icon" 4 4 click 1
  for ((i = 0; i < 3000; i++)); do
    shown_window "$title" && break
    sleep 0.005
  done
  shown_window "$title" || desktop_fail "$name's window did not open from the tray"
  opened_ms=$((($(date +%s%N) - from) / 1000000))
}

# close_window TITLE KEY: the key, sent to the active window, closes it.
close_window()
{
  local title=$1 key=$2 window
  shown_window "$title" || desktop_fail "no window $title to close"
  window=$shown
  desktop_wait 30 "window $title active" desktop_activate "$window"
  xdotool key --clearmodifiers "$key"
  desktop_wait 30 "window $title closed" window_gone "$title"
}

# use_bare / use_plumtick: the window opened and closed twice; set first_ms
# and later_ms.
bare_title='Bare tray'
main_title='Plumtick [0-9.]+'
table_title='(Zadania   Edycja Zadania - 2Klik lub Enter|To do \.\.\.   Edit Task - DblClick or Enter Key)'
use_bare()
{
  open_from_tray "${bare##*/}" "$bare_title"
  first_ms=$opened_ms
  sleep 1
  close_window "$bare_title" alt+F4
  open_from_tray "${bare##*/}" "$bare_title"
  later_ms=$opened_ms
  sleep 1
  close_window "$bare_title" alt+F4
}
use_plumtick()
{
  open_from_tray plumtick "$main_title"
  first_ms=$opened_ms
  sleep 1
  desktop_wait 30 "main window active" desktop_activate "$shown"
  xdotool key --clearmodifiers F7
  desktop_wait 30 "task table" shown_window "$table_title"
  sleep 1
  close_window "$table_title" alt+F4
  close_window "$main_title" Escape
  open_from_tray plumtick "$main_title"
  later_ms=$opened_ms
  sleep 1
  close_window "$main_title" Escape
}

# start_program NAME PROGRAM: as the end-to-end tests start Plumtick, but
# with files of its own, so that two programs can run at once. Sets
# started_pid and started_waiter.
start_program()
{
  local name=$1 program=$2 pidfile=$desktop_tmp/$1.pid
  rm -f "$pidfile"
  "$desktop_reaper" dbus-run-session -- sh -c '
    echo $$ >"$0.tmp" && mv "$0.tmp" "$0"
    export DBUS_SYSTEM_BUS_ADDRESS="$DBUS_SESSION_BUS_ADDRESS"
    exec "$@"' "$pidfile" "$program" >"$desktop_tmp/$name.log" 2>&1 &
  started_waiter=$!
  desktop_pids+=("$started_waiter")
  desktop_names+=("$name")
  desktop_wait 60 "$name's process" test -s "$pidfile"
  started_pid=$(cat "$pidfile")
}

# stop_program PID WAITER: ends the program and waits for its bus to go.
stop_program()
{
  local pid=$1 waiter=$2 i
  kill -TERM "$pid" 2>/dev/null || true
  for ((i = 0; i < 100; i++)); do
    desktop_alive "$waiter" || break
    sleep 0.1
  done
  desktop_end "$waiter"
  for i in "${!desktop_pids[@]}"; do
    if [ "${desktop_pids[i]}" = "$waiter" ]; then
      unset 'desktop_pids[i]' 'desktop_names[i]'
    fi
  done
  desktop_pids=("${desktop_pids[@]}")
  desktop_names=("${desktop_names[@]}")
}

# A user's hive after the first day: the window was sent to the tray and the
# one-time start-up steps are done.
rested_hive()
{
  rm -rf "$XDG_CONFIG_HOME/Plumtick" "$XDG_DATA_HOME/Plumtick"
  "$hive_tool" flag 'Pierwsze uruchomienie' 1 \
    text 'Data pierwszego uruchomienia' "$(date -u +%m/%d/%y)" \
    flag 'Dotacja dla autora' 1 flag 'Licznik' 1
}

# A page counts as private only while no other process maps it: another Qt
# or SQLite program running during the measurement (a build's tests, say)
# takes pages of the shared libraries out of both programs' private memory. The most
# such processes seen at any sample is reported with the table.
others=0
probe()
{
  local maps count
  "$probe" "$1" || desktop_fail "no sample of process $1"
  count=0
  for maps in /proc/[0-9]*/maps; do
    case $maps in "/proc/$bare_pid/maps" | "/proc/${plumtick_pid:-}/maps") continue ;; esac
    grep -qsE 'libQt6Core|libsqlite3' "$maps" && count=$((count + 1))
  done
  [ "$count" -le "$others" ] || others=$count
}

field()
{
  local name=$1 sample=$2
  sample=" $sample"
  sample=${sample#* "$name"=}
  echo "${sample%% *}"
}

# One row of results a program, also shown as the runs go: first-10-s CPU
# (µs), rest CPU (µs) and switches a minute, RSS, Pss, private memory, its
# written part and heap (kB), threads, shared objects, and with --after-use
# the window's opening times (ms), first and later.
results=$desktop_tmp/results
: >"$results"
record()
{
  local name=$1 early=$2 from=$3 to=$4 opening=${5:-}
  local cpu10 rest_cpu rest_switches
  cpu10=$(field cpu_us "$early")
  rest_cpu=$((($(field cpu_us "$to") - $(field cpu_us "$from")) * 60 / rest_span))
  rest_switches=$((($(field switches "$to") - $(field switches "$from")) * 60 / rest_span))
  echo "$name $cpu10 $rest_cpu $rest_switches $(field rss_kb "$to") $(field pss_kb "$to")" \
    "$(field private_kb "$to") $(field written_kb "$to") $(field heap_kb "$to")" \
    "$(field threads "$to") $(field objects "$to")" $opening | tee -a "$results" >&2
}

for ((run = 1; run <= runs; run++)); do
  echo "run $run of $runs" >&2
  rested_hive
  start_program bare "$bare"
  bare_pid=$started_pid bare_waiter=$started_waiter
  desktop_wait 30 "bare program's tray icon" tray_icon "${bare##*/}"
  wait_age "$bare_pid" "$first_span"
  bare_early=$(probe "$bare_pid")

  start_program plumtick "$plumtick"
  plumtick_pid=$started_pid plumtick_waiter=$started_waiter
  desktop_wait 30 "Plumtick's tray icon" tray_icon plumtick
  wait_age "$plumtick_pid" "$first_span"
  plumtick_early=$(probe "$plumtick_pid")
  [ -z "$(desktop_windows_named 'Plumtick [0-9.]+')" ] ||
    desktop_fail "Plumtick opened its main window"
  bare_opening= plumtick_opening=
  if [ -n "$after_use" ]; then
    use_bare
    bare_opening="$first_ms $later_ms"
    use_plumtick
    plumtick_opening="$first_ms $later_ms"
  fi

  wait_age "$bare_pid" "$rest_from"
  bare_from=$(probe "$bare_pid")
  wait_age "$plumtick_pid" "$rest_from"
  plumtick_from=$(probe "$plumtick_pid")
  wait_age "$bare_pid" $((rest_from + rest_span))
  bare_to=$(probe "$bare_pid")
  wait_age "$plumtick_pid" $((rest_from + rest_span))
  plumtick_to=$(probe "$plumtick_pid")

  record bare "$bare_early" "$bare_from" "$bare_to" "$bare_opening"
  record plumtick "$plumtick_early" "$plumtick_from" "$plumtick_to" "$plumtick_opening"
  stop_program "$plumtick_pid" "$plumtick_waiter"
  stop_program "$bare_pid" "$bare_waiter"
done

# Medians of each column, then the table.
awk -v runs="$runs" -v span="$rest_span" -v after="$after_use" '
function median(name, col,    n, i, j, v, t) {
  n = 0
  for (i = 1; i <= rows; i++) if (who[i] == name) v[++n] = val[i, col]
  for (i = 2; i <= n; i++) for (j = i; j > 1 && v[j - 1] > v[j]; j--) { t = v[j]; v[j] = v[j - 1]; v[j - 1] = t }
  return n % 2 ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2
}
function row(label, col, scale, unit, fmt,    b, p, ratio) {
  b = median("bare", col) / scale; p = median("plumtick", col) / scale
  ratio = b > 0 ? sprintf("%.2f", p / b) : "-"
  unit = unit == "" ? "" : " " unit
  printf("| %s | " fmt "%s | " fmt "%s | %s |\n", label, b, unit, p, unit, ratio)
}
{ rows++; who[rows] = $1; for (c = 2; c <= NF; c++) val[rows, c] = $c }
END {
  printf "Medians of %d runs; rest measured over %d s from 65 s after exec%s.\n\n", runs, span,
    after ? ", after the windows were opened and closed" : ""
  print "| measured | bare Qt tray program | Plumtick | ratio |"
  print "|---|---|---|---|"
  row("RSS at rest", 5, 1024, "MB", "%.1f")
  row("Pss at rest", 6, 1024, "MB", "%.1f")
  row("private memory (clean + dirty)", 7, 1024, "MB", "%.1f")
  row("of it written (dirty)", 8, 1024, "MB", "%.1f")
  row("heap (resident anonymous)", 9, 1024, "MB", "%.1f")
  row("CPU in the first 10 s", 2, 1000, "ms", "%.0f")
  row("CPU a minute at rest", 3, 1000, "ms", "%.1f")
  row("wake-ups a minute at rest", 4, 1, "", "%.0f")
  row("threads at rest", 10, 1, "", "%.0f")
  row("shared objects mapped", 11, 1, "", "%.0f")
  if (after) {
    row("window opening, first showing", 12, 1, "ms", "%.0f")
    row("window opening, later showing", 13, 1, "ms", "%.0f")
  }
}' "$results"
if [ "$others" -gt 0 ]; then
  echo
  echo "Warning: up to $others other processes mapped Qt's or SQLite's libraries while this ran; the pages" \
    "they share with the two programs are not counted as private, so the private memory and" \
    "Pss above are too small. Measure again on a quiet machine."
fi
