# A throw-away desktop for running the real program: an X server of its own
# (Xvfb, 1280x800 unless DESKTOP_SCREEN says otherwise), openbox as window manager and trayer as tray host along the
# bottom edge, with a private home, configuration, data and runtime folder.
# Sourced by the end-to-end tests and by scripts/screenshots.sh.
#
# Every process started here is recorded and ended, by PID, by desktop_stop,
# which desktop_begin installs as the trap of every way out.

desktop_pids=()
desktop_names=()
desktop_last=
desktop_app_pidfile=
desktop_app_waiter=

desktop_fail()
{
  echo "FAIL: $*${DISPLAY:+ (display $DISPLAY)}" >&2
  exit 1
}

desktop_require()
{
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null 2>&1 ||
      desktop_fail "$tool is missing (scripts/setup.sh installs it)"
  done
}

# A process that has ended but is not yet waited for still has a /proc entry.
desktop_alive()
{
  local state
  state=$(awk '{print $3}' "/proc/$1/stat" 2>/dev/null) || return 1
  [ -n "$state" ] && [ "$state" != Z ] && [ "$state" != X ]
}

# desktop_end PID: asks the process to end, then insists; waits for it when it
# is a child of this shell.
desktop_end()
{
  local pid=$1 i
  kill -TERM "$pid" 2>/dev/null || true
  for ((i = 0; i < 50; i++)); do
    desktop_alive "$pid" || break
    sleep 0.1
  done
  if desktop_alive "$pid"; then
    kill -KILL "$pid" 2>/dev/null || true
  fi
  wait "$pid" 2>/dev/null || true
}

desktop_stop()
{
  local status=$? i log
  trap - EXIT INT TERM HUP
  if [ -n "$desktop_app_waiter" ]; then
    desktop_stop_app || true
  fi
  for ((i = ${#desktop_pids[@]} - 1; i >= 0; i--)); do
    desktop_end "${desktop_pids[i]}"
  done
  desktop_pids=()
  desktop_names=()
  if [ "$status" != 0 ] && [ -n "${desktop_tmp:-}" ]; then
    for log in "$desktop_tmp"/*.log; do
      [ -s "$log" ] && { echo "--- ${log##*/}"; tail -n 20 "$log"; } >&2
    done
  fi
  if [ -n "${desktop_tmp:-}" ] && [ -z "${DESKTOP_KEEP:-}" ]; then
    rm -rf "$desktop_tmp"
  fi
  exit "$status"
}

# desktop_wait SECONDS WHAT COMMAND...: runs COMMAND until it succeeds; fails
# the run when the deadline passes or when the program has ended meanwhile.
desktop_wait()
{
  local deadline=$((SECONDS + $1)) what=$2 i
  shift 2
  desktop_last=
  until "$@"; do
    if [ -n "$desktop_app_waiter" ] && ! desktop_alive "$desktop_app_waiter"; then
      desktop_fail "plumtick ended while waiting for $what"
    fi
    for i in "${!desktop_pids[@]}"; do
      desktop_alive "${desktop_pids[i]}" ||
        desktop_fail "${desktop_names[i]} ended while waiting for $what"
    done
    ((SECONDS < deadline)) ||
      desktop_fail "no $what within the deadline${desktop_last:+ (last seen: $desktop_last)}"
    desktop_nudge
    sleep 0.25
  done
}

# desktop_args PLUMTICK REAPER HIVE_TOOL [MORE...]: the three arguments every
# desktop test is given first (the program, the reaper that runs it, the
# tool that prepares and reads its hive), as plumtick, desktop_reaper and
# hive_tool. A script takes what follows them itself, from $4 on.
desktop_args()
{
  [ $# -ge 3 ] || desktop_fail "usage: ${0##*/} PLUMTICK REAPER HIVE_TOOL [MORE...]"
  plumtick=$1
  desktop_reaper=$2
  hive_tool=$3
  local file
  for file in "$plumtick" "$desktop_reaper" "$hive_tool"; do
    [ -x "$file" ] || desktop_fail "$file is not a program that can be run"
  done
}

# desktop_setup [TOOL...] [--session-bus] [--no-tray] [--wm WM] -- PLUMTICK
# REAPER HIVE_TOOL [MORE...]: the usual opening of a desktop test. Takes the
# arguments (desktop_args), checks that the tools the script needs beyond the
# desktop's own are there, sets up the private folders (desktop_begin), with
# --session-bus starts a session bus of the test's own (desktop_session_bus),
# and starts the desktop with the options given (desktop_start).
desktop_setup()
{
  local tools=() bus= start=()
  while [ $# -gt 0 ] && [ "$1" != -- ]; do
    case $1 in
    --session-bus) bus=yes ;;
    --no-tray) start+=("$1") ;;
    --wm) start+=("$1" "$2") && shift ;;
    -*) desktop_fail "desktop_setup: unknown option $1" ;;
    *) tools+=("$1") ;;
    esac
    shift
  done
  [ "${1:-}" = -- ] || desktop_fail "desktop_setup: no -- before the script's arguments"
  shift
  desktop_args "$@"
  [ ${#tools[@]} = 0 ] || desktop_require "${tools[@]}"
  desktop_begin
  [ -z "$bus" ] || desktop_session_bus
  desktop_start "${start[@]}"
}

# Sets up the private folders and the environment every process started from
# here inherits.
desktop_begin()
{
  desktop_require Xvfb openbox trayer xdotool xprop xwininfo dbus-run-session
  trap desktop_stop EXIT
  trap 'exit 130' INT
  trap 'exit 143' TERM
  trap 'exit 129' HUP
  desktop_tmp=$(mktemp -d "${TMPDIR:-/tmp}/plumtick-e2e.XXXXXX")
  mkdir -p "$desktop_tmp"/{home,config,data,runtime,cache}
  chmod 700 "$desktop_tmp/runtime"
  export HOME=$desktop_tmp/home
  export XDG_CONFIG_HOME=$desktop_tmp/config
  export XDG_DATA_HOME=$desktop_tmp/data
  export XDG_CACHE_HOME=$desktop_tmp/cache
  export XDG_RUNTIME_DIR=$desktop_tmp/runtime
  export TZ=UTC LC_ALL=C.UTF-8 LANG=C.UTF-8 QT_QPA_PLATFORM=xcb
  unset DISPLAY DBUS_SESSION_BUS_ADDRESS SESSION_MANAGER XAUTHORITY WAYLAND_DISPLAY
  # Nothing below may ever reach the machine's own system bus or power-off
  # tools: stand-ins that only leave a trace come first on PATH.
  export DBUS_SYSTEM_BUS_ADDRESS="unix:path=$desktop_tmp/no-system-bus"
  desktop_power_trace=$desktop_tmp/machine-power-tool-ran
  mkdir -p "$desktop_tmp/bin"
  local tool
  for tool in systemctl shutdown poweroff halt reboot loginctl; do
    printf '#!/bin/sh\necho "%s $*" >>"%s"\n' "$tool" "$desktop_power_trace" \
      >"$desktop_tmp/bin/$tool"
    chmod +x "$desktop_tmp/bin/$tool"
  done
  export PATH="$desktop_tmp/bin:$PATH"
}

# On a busy machine openbox can leave an event unread in its queue and sleep
# until the next one arrives; a property change on the root window, which it
# watches, wakes it.
desktop_nudge()
{
  [ -n "${DISPLAY:-}" ] || return 0
  xprop -root -f _PLUMTICK_TEST_NUDGE 32c -set _PLUMTICK_TEST_NUDGE "$SECONDS" 2>/dev/null || true
}

x_answers()
{
  xprop -root >/dev/null 2>&1
}

wm_ready()
{
  local check
  check=$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null) && [[ $check == *'window id'* ]]
}

work_area_ready()
{
  local area
  area=$(xprop -root _NET_WORKAREA 2>&1) || return 1
  desktop_last=$area
  # "_NET_WORKAREA(CARDINAL) = x, y, w, h, ..." for each desktop.
  area=${area#*= }
  IFS=', ' read -r work_x work_y work_w work_h _ <<<"$area"
  [ -n "$work_h" ] && ((work_h < ${desktop_screen#*x}))
}

# desktop_start [--no-tray] [--wm xfwm4]: the X server, openbox (or the
# window manager named) and, unless told otherwise, trayer; returns when the
# window manager runs and the panel's strip has left the work area.
desktop_start()
{
  local tray=yes wm=openbox
  while [ $# -gt 0 ]; do
    case $1 in
    --no-tray) tray= ;;
    --wm) wm=$2 && shift ;;
    esac
    shift
  done
  desktop_require "$wm"
  # A random display far from the usual low numbers, which other programs on
  # the machine may take for granted; a server that finds its number taken
  # ends at once, and the next number is tried. Without -noreset the server
  # resets whenever its last client leaves and refuses the next one meanwhile.
  local attempt number xvfb= i
  desktop_screen=${DESKTOP_SCREEN:-1280x800}
  for ((attempt = 0; attempt < 20; attempt++)); do
    number=$((300 + RANDOM % 600))
    [ -e "/tmp/.X$number-lock" ] || [ -e "/tmp/.X11-unix/X$number" ] && continue
    Xvfb ":$number" -screen 0 "${desktop_screen}x24" -nolisten tcp -noreset >"$desktop_tmp/xvfb.log" 2>&1 &
    xvfb=$!
    for ((i = 0; i < 600; i++)); do
      [ -S "/tmp/.X11-unix/X$number" ] || ! desktop_alive "$xvfb" && break
      sleep 0.1
    done
    if desktop_alive "$xvfb"; then
      desktop_pids+=("$xvfb")
      desktop_names+=(Xvfb)
      break
    fi
    wait "$xvfb" || true
    xvfb=
  done
  [ -n "$xvfb" ] || desktop_fail "Xvfb found no free display: $(cat "$desktop_tmp/xvfb.log")"
  export DISPLAY=":$number"
  desktop_wait 60 "answer from the X server" x_answers

  case $wm in
  # xfwm4's settings come from the session bus in force, when there is one.
  xfwm4) xfwm4 --compositor=off --sm-client-disable >"$desktop_tmp/$wm.log" 2>&1 & ;;
  *) openbox --sm-disable >"$desktop_tmp/$wm.log" 2>&1 & ;;
  esac
  desktop_pids+=($!)
  desktop_names+=("$wm")
  desktop_wait 60 "window manager" wm_ready
  if [ -n "$tray" ]; then
    trayer --edge bottom --align right --widthtype request --height 24 \
      --SetDockType true --SetPartialStrut true --transparent false \
      >"$desktop_tmp/trayer.log" 2>&1 &
    desktop_pids+=($!)
    desktop_names+=(trayer)
    desktop_wait 60 "work area without the panel's strip" work_area_ready
  fi
}

# desktop_start_app FAKE_TIME PROGRAM [ARGS...]: the program under a
# session bus of its own, on a fake clock when FAKE_TIME is not empty. The
# bus also stands in for the system bus, so that a power-off request could
# only ever reach this private bus.
desktop_start_app()
{
  local fake_time=$1
  shift
  desktop_app_pidfile=$desktop_tmp/app.pid
  rm -f "$desktop_app_pidfile"
  local clock=()
  [ -n "$fake_time" ] && clock=(faketime -f "$fake_time")
  "$desktop_reaper" dbus-run-session -- "${clock[@]}" sh -c '
    echo $$ >"$0.tmp" && mv "$0.tmp" "$0"
    export DBUS_SYSTEM_BUS_ADDRESS="$DBUS_SESSION_BUS_ADDRESS"
    exec "$@"' "$desktop_app_pidfile" "$@" >"$desktop_tmp/app.log" 2>&1 &
  desktop_app_waiter=$!
  desktop_wait 60 "plumtick's process" test -s "$desktop_app_pidfile"
  desktop_app_pid=$(cat "$desktop_app_pidfile")
}

# The due checks the program has reported on standard error so far (it runs
# with PLUMTICK_REPORT_DUE_CHECKS=1), those a note on screen passed over
# included: a test that something did not happen counts checks, not seconds.
desktop_due_checks()
{
  grep -c '^plumtick: due check [0-9]* ' "$desktop_tmp/app.log" || true
}

# desktop_due_checks_reach N: true once N due checks have been reported.
desktop_due_checks_reach()
{
  local count
  count=$(desktop_due_checks)
  desktop_last="$count due checks"
  ((count >= $1))
}

# desktop_await_due_checks SECONDS N: waits until N more due checks than
# now have been reported.
desktop_await_due_checks()
{
  local target=$(($(desktop_due_checks) + $2))
  desktop_wait "$1" "$2 more due checks" desktop_due_checks_reach "$target"
}

# desktop_session_bus: a session bus of the test's own, in force for all
# that starts after it (the window manager's settings, the program's copies)
# and ended with the desktop.
desktop_session_bus()
{
  desktop_require dbus-daemon dbus-send
  dbus-daemon --session --nofork --address="unix:path=$desktop_tmp/bus" \
    >"$desktop_tmp/dbus.log" 2>&1 &
  desktop_pids+=($!)
  desktop_names+=(dbus-daemon)
  export DBUS_SESSION_BUS_ADDRESS="unix:path=$desktop_tmp/bus"
  desktop_wait 30 "session bus" desktop_bus_answers
}

desktop_bus_answers()
{
  dbus-send --session --print-reply --dest=org.freedesktop.DBus / org.freedesktop.DBus.GetId \
    >/dev/null 2>&1
}

# desktop_start_copy NAME [VAR=VALUE...]: a copy of $plumtick under the
# reaper, on the session bus in force, with these variables set; sets
# copy_pid (the program) and copy_waiter (its reaper). Its output goes to
# NAME.log. A copy that hands over to a running one may have ended already:
# its pid is written before the program runs.
desktop_start_copy()
{
  local name=$1 pidfile=$desktop_tmp/$1.pid
  shift
  rm -f "$pidfile"
  env "$@" "$desktop_reaper" sh -c 'echo $$ >"$0.tmp" && mv "$0.tmp" "$0" && exec "$@"' \
    "$pidfile" "$plumtick" >"$desktop_tmp/$name.log" 2>&1 &
  copy_waiter=$!
  desktop_pids+=("$copy_waiter")
  desktop_names+=("$name")
  local deadline=$((SECONDS + 30))
  until [ -s "$pidfile" ]; do
    ((SECONDS < deadline)) || desktop_fail "no process for $name"
    sleep 0.05
  done
  copy_pid=$(cat "$pidfile")
}

# desktop_copy_ends SECONDS WHAT: waits for the copy started last with
# desktop_start_copy to end by itself; fails, naming it WHAT, when it has not
# within SECONDS. Sets copy_status to its exit status and no longer counts it
# among the desktop's processes.
desktop_copy_ends()
{
  desktop_await_end "$copy_waiter" "$1" "$2"
  copy_status=0
  wait "$copy_waiter" || copy_status=$?
  unset 'desktop_pids[-1]' 'desktop_names[-1]'
}

# Ends the program and waits for its session bus and all it left to go with it.
desktop_stop_app()
{
  local status=0
  [ -n "$desktop_app_waiter" ] || return 0
  if [ -n "${desktop_app_pid:-}" ] && desktop_alive "$desktop_app_pid"; then
    kill -TERM "$desktop_app_pid" 2>/dev/null || true
  fi
  desktop_end_waiter || status=$?
  return "$status"
}

# desktop_app_ends SECONDS: waits for the program to end by itself and
# returns its exit status.
desktop_app_ends()
{
  desktop_await_end "$desktop_app_waiter" "$1" plumtick
  desktop_end_waiter
}

# desktop_await_end PID SECONDS WHAT: waits for the process to end; fails,
# naming it WHAT, when it has not within SECONDS.
desktop_await_end()
{
  local deadline=$((SECONDS + $2))
  while desktop_alive "$1"; do
    ((SECONDS < deadline)) || desktop_fail "$3 did not end within $2 s"
    sleep 0.1
  done
}

# Waits for the reaper to return the program's status once everything the
# program started has ended.
desktop_end_waiter()
{
  local i status=0
  for ((i = 0; i < 200; i++)); do
    desktop_alive "$desktop_app_waiter" || break
    # A program that ignores the request is ended the hard way.
    if ((i == 100)) && [ -n "${desktop_app_pid:-}" ]; then
      kill -KILL "$desktop_app_pid" 2>/dev/null || true
    fi
    sleep 0.1
  done
  if desktop_alive "$desktop_app_waiter"; then
    desktop_end "$desktop_app_waiter"
    status=1
  else
    wait "$desktop_app_waiter" || status=$?
  fi
  desktop_app_waiter=
  return "$status"
}

# The visible windows with exactly this title (an extended regular expression).
desktop_windows_named()
{
  xdotool search --onlyvisible --name "^$1\$" 2>/dev/null || true
}

# "x y width height" of a window, in screen coordinates.
desktop_geometry()
{
  xwininfo -id "$1" 2>/dev/null | awk '
    /Absolute upper-left X:/ {x = $NF}
    /Absolute upper-left Y:/ {y = $NF}
    /^ *Width:/ {w = $NF}
    /^ *Height:/ {h = $NF}
    END {if (h != "") print x, y, w, h}'
}

# desktop_window_sized WIDTH HEIGHT: true when a visible window has this
# client size; sets found to it.
desktop_window_sized()
{
  local w size
  found=
  for w in $(xdotool search --onlyvisible --name '.' 2>/dev/null); do
    size=$(desktop_geometry "$w") || continue
    if [[ $size == *" $1 $2" ]]; then
      found=$w
      return 0
    fi
  done
  return 1
}

# True when Plumtick's icon is embedded in trayer's panel.
desktop_icon_in_tray()
{
  local w tree
  for w in $(xdotool search --class trayer 2>/dev/null); do
    tree=$(xwininfo -tree -id "$w" 2>/dev/null) || continue
    [[ $tree == *'("plumtick" "Plumtick")'* ]] && return 0
  done
  return 1
}

# Finds the main window (its title holds the version) and sets $main_window.
# "x y width height" of a window's frame, from its place and the frame's
# extents that the window manager announces.
desktop_frame()
{
  local x y w h extents left right top bottom
  read -r x y w h <<<"$(desktop_geometry "$1")"
  extents=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null) || return 1
  [[ $extents == *=* ]] || return 1
  IFS=', ' read -r left right top bottom <<<"${extents#*= }"
  echo "$((x - left)) $((y - top)) $((w + left + right)) $((h + top + bottom))"
}

desktop_find_main_window()
{
  main_window=$(desktop_windows_named 'Plumtick [0-9.]+' | head -n1)
  [ -n "$main_window" ]
}

# True when the window is the active one; else asks the window manager to
# make it so.
desktop_activate()
{
  [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ] && return 0
  xdotool windowactivate "$1" 2>/dev/null || true
  return 1
}

# True while the window is mapped and can be seen; false once it is hidden or
# destroyed.
desktop_window_shown()
{
  [[ $(xwininfo -id "$1" 2>/dev/null) == *'Map State: IsViewable'* ]]
}

# The program's alert boxes on screen, one a line: its plain message boxes
# with its name as title and the fixed height of 134 pixels (their width
# follows the text).
desktop_alert_boxes()
{
  local w
  for w in $(desktop_windows_named Plumtick); do
    [[ $(desktop_geometry "$w") == *" 134" ]] && echo "$w"
  done
  return 0
}

# desktop_find_alert: true while an alert box is on screen; sets alert to the
# first one and alerts to all of them, separated by spaces (so "$alerts" is
# "$alert" when it is the only one).
desktop_find_alert()
{
  local list
  list=$(desktop_alert_boxes)
  alerts=${list//$'\n'/ }
  alert=${alerts%% *}
  desktop_last="alert boxes: ${alerts:-none}"
  [ -n "$alert" ]
}

desktop_no_alert()
{
  ! desktop_find_alert
}

# desktop_only_box [PID]: true when the program's (or the process PID's) only
# visible window is a box titled with the program's name, as when it refuses
# to start; sets box to it.
desktop_only_box()
{
  local windows
  windows=$(xdotool search --onlyvisible --pid "${1:-$desktop_app_pid}" 2>/dev/null || true)
  desktop_last="windows: ${windows//$'\n'/ }"
  [ -n "$windows" ] && [ "$(wc -l <<<"$windows")" = 1 ] || return 1
  [ "$(xdotool getwindowname "$windows" 2>/dev/null)" = Plumtick ] || return 1
  box=$windows
}

# desktop_answer_box BOX SECONDS [HOW]: answers the message box BOX, after
# checking that it is a dialog, and waits up to SECONDS for it to leave the
# screen. HOW is one of
#   front  (the default) Return, once the box is the active window, the
#          window manager asked to make it so;
#   key    Return to whatever has the keyboard: the box must have taken it
#          by itself;
#   click  a click on the alert box's OK button, centred 108 pixels below its
#          top, which needs neither the keyboard nor the front.
# The wait watches the box alone: the program may end once it is answered.
desktop_answer_box()
{
  local box=$1 seconds=$2 how=${3:-front} type x y w deadline
  type=$(xprop -id "$box" _NET_WM_WINDOW_TYPE)
  [[ $type == *_NET_WM_WINDOW_TYPE_DIALOG* ]] || desktop_fail "the window is no dialog: $type"
  case $how in
  front)
    desktop_wait "$seconds" "message box in front" desktop_activate "$box"
    xdotool key --clearmodifiers Return
    ;;
  key) xdotool key --clearmodifiers Return ;;
  click)
    read -r x y w _ <<<"$(desktop_geometry "$box")"
    xdotool mousemove "$((x + w / 2))" "$((y + 108))" click 1
    ;;
  *) desktop_fail "desktop_answer_box: no way to answer called $how" ;;
  esac
  deadline=$((SECONDS + seconds))
  while desktop_window_shown "$box"; do
    ((SECONDS < deadline)) || desktop_fail "the message box stayed on screen after it was answered ($how)"
    sleep 0.1
  done
}

# desktop_tray_icon: true once Plumtick's icon is in the panel; sets icon to
# its window.
desktop_tray_icon()
{
  local w tree
  icon=
  for w in $(xdotool search --class trayer 2>/dev/null); do
    tree=$(xwininfo -tree -id "$w" 2>/dev/null) || continue
    icon=$(awk '/\("plumtick" "Plumtick"\)/ {print $1; exit}' <<<"$tree")
    [ -n "$icon" ] && return 0
  done
  return 1
}

# desktop_find_note: true while a note (its window of 260x253) is on screen;
# sets note to its window.
desktop_find_note()
{
  local w
  for w in $(desktop_windows_named Plumtick); do
    read -r _ _ nw nh <<<"$(desktop_geometry "$w")"
    if [ "${nw:-}" = 260 ] && [ "${nh:-}" = 253 ]; then
      note=$w
      return 0
    fi
  done
  return 1
}
