# What a screen reader gets from the real program: sourced after
# tests/e2e/desktop.sh. a11y_begin starts a session bus of the test's own and
# sets on it the two properties a screen reader sets, so that the
# accessibility bus and its registry start by activation and the program,
# started afterwards on the same bus, exposes its windows over AT-SPI.
# tests/a11y/atspi.py reads that tree and listens to its events.

a11y_python=/usr/bin/python3 # the system's Python has gi and pyatspi

a11y_begin()
{
  desktop_require dbus-launch dbus-send "$a11y_python"
  "$a11y_python" -c 'import pyatspi' 2>/dev/null ||
    desktop_fail "python3-pyatspi is missing (scripts/setup.sh installs it)"
  local vars
  vars=$(dbus-launch --sh-syntax) || desktop_fail "no session bus"
  eval "$vars"
  export DBUS_SESSION_BUS_ADDRESS
  desktop_pids+=("$DBUS_SESSION_BUS_PID")
  desktop_names+=(dbus-daemon)
  # What the bus starts by activation (the accessibility bus launcher, its own
  # bus and the registry) is ended with it. Under errexit a failing command
  # would cut the trap short and leave the desktop running, so the test's
  # status is kept aside and handed on to desktop_stop.
  trap 'a11y_status=$?; set +e; a11y_end_activated; (exit "$a11y_status"); desktop_stop' EXIT
  local property
  for property in IsEnabled ScreenReaderEnabled; do
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
      org.freedesktop.DBus.Properties.Set string:org.a11y.Status "string:$property" \
      variant:boolean:true >/dev/null || desktop_fail "the accessibility bus does not start"
  done
}

# The processes below the session bus, deepest first.
a11y_descendants()
{
  local child
  for child in $(pgrep -P "$1" 2>/dev/null); do
    a11y_descendants "$child"
    echo "$child"
  done
}

a11y_end_activated()
{
  local pid
  if [ -n "${DBUS_SESSION_BUS_PID:-}" ]; then
    for pid in $(a11y_descendants "$DBUS_SESSION_BUS_PID"); do
      kill -TERM "$pid" 2>/dev/null || true
    done
    # The launcher daemonises: what it started has left the tree, and is
    # found by the bus address in its environment.
    for pid in $(pgrep -f 'at-spi-bus-launcher|at-spi2-registryd|dbus-daemon --config-file=/usr/share/defaults/at-spi2' 2>/dev/null); do
      grep -qz "DBUS_SESSION_BUS_ADDRESS=$DBUS_SESSION_BUS_ADDRESS" "/proc/$pid/environ" 2>/dev/null &&
        kill -TERM "$pid" 2>/dev/null || true
    done
  fi
}

# a11y_start_app FAKE_TIME PROGRAM [ARGS...]: the program on the test's bus
# (which also stands in for the system bus, as on the other desktops of the
# tests), on a fake clock when FAKE_TIME is not empty.
a11y_start_app()
{
  local fake_time=$1
  shift
  desktop_app_pidfile=$desktop_tmp/app.pid
  rm -f "$desktop_app_pidfile"
  local clock=()
  [ -n "$fake_time" ] && clock=(faketime -f "$fake_time")
  DBUS_SYSTEM_BUS_ADDRESS=$DBUS_SESSION_BUS_ADDRESS \
    "$desktop_reaper" "${clock[@]}" sh -c '
    echo $$ >"$0.tmp" && mv "$0.tmp" "$0"
    exec "$@"' "$desktop_app_pidfile" "$@" >"$desktop_tmp/app.log" 2>&1 &
  desktop_app_waiter=$!
  desktop_wait 60 "plumtick's process" test -s "$desktop_app_pidfile"
  desktop_app_pid=$(cat "$desktop_app_pidfile")
}

# a11y_probe COMMAND [ARGS...]: runs tests/a11y/atspi.py on the test's bus.
a11y_probe()
{
  "$a11y_python" "$(dirname "${BASH_SOURCE[0]}")/atspi.py" "$@"
}

# a11y_listen OUT EVENT...: records the program's events of these types in
# OUT (JSON lines, see atspi.py) from now until the test ends.
a11y_listen()
{
  local out=$1
  shift
  : >"$out"
  "$a11y_python" "$(dirname "${BASH_SOURCE[0]}")/atspi.py" listen "$out" "$@" \
    2>"$desktop_tmp/listener.log" &
  desktop_pids+=($!)
  desktop_names+=(listener)
  desktop_wait 30 "event listener" grep -q '"listening"' "$out"
}

# a11y_orca OUT: the screen reader on the test's buses, with its own
# preferences; what it would speak goes to OUT, one utterance a line
# (tests/a11y/orca_speech.py). It finds no speech server: the address given
# leads nowhere and the server it would start in its place fails at once.
# Returns once it has said that it runs.
a11y_orca()
{
  local out=$1
  desktop_require orca
  : >"$out"
  mkdir -p "$desktop_tmp/orca"
  SPEECHD_ADDRESS="unix_socket:$desktop_tmp/no-speech-server" SPEECHD_CMD=/bin/false \
    "$a11y_python" "$(dirname "${BASH_SOURCE[0]}")/orca_speech.py" "$out" \
    --replace --user-prefs "$desktop_tmp/orca" >"$desktop_tmp/orca.log" 2>&1 &
  desktop_pids+=($!)
  desktop_names+=(orca)
  desktop_wait 60 "the screen reader's first words" grep -q . "$out"
}
