#!/usr/bin/env bash
# The real program with a doubled font resolution (QT_FONT_DPI=192, which
# Qt follows by drawing everything twice as large) on a 1280x800 screen with
# a panel along its bottom edge: the main window grows, but its whole frame,
# title bar included, lies inside the work area, at its first showing and
# when it comes back from the tray.
#
#   fonts.sh PLUMTICK REAPER HIVE_TOOL
set -euo pipefail
export DESKTOP_SCREEN=1280x800
. "$(dirname "$0")/desktop.sh"
desktop_setup -- "$@"

today=$(date -u +%m/%d/%y)
# The one-time start-up steps that would open a browser or reach the network
# are done.
"$hive_tool" \
  text 'Data pierwszego uruchomienia' "$today" \
  flag 'Dotacja dla autora' 1 \
  flag 'Licznik' 1

main_window()
{
  main=$(desktop_windows_named 'Plumtick [0-9.]+' | head -n 1)
  [ -n "$main" ]
}

main_window_gone()
{
  [ -z "$(desktop_windows_named 'Plumtick [0-9.]+')" ]
}

# True when the main window's frame lies inside the work area (work_x, work_y,
# work_w, work_h, read by desktop_start) and the window is larger than it is
# at the default font.
frame_inside_work_area()
{
  local frame fx fy fw fh cx cy cw ch
  frame=$(desktop_frame "$main") || return 1
  read -r fx fy fw fh <<<"$frame"
  read -r cx cy cw ch <<<"$(desktop_geometry "$main")"
  desktop_last="frame at $frame, window ${cw}x$ch, work area $work_x $work_y ${work_w}x$work_h"
  ((fx >= work_x && fy >= work_y && fx + fw <= work_x + work_w && fy + fh <= work_y + work_h)) &&
    ((cw > 534 && ch > 511))
}

expect_inside()
{
  desktop_wait 30 "$1 inside the work area" frame_inside_work_area
  # A window moved on after it was placed would not stay there.
  sleep 1
  frame_inside_work_area || desktop_fail "$1 moved out of the work area: $desktop_last"
  echo "$1: $desktop_last"
}

QT_FONT_DPI=192 desktop_start_app "" "$plumtick"
desktop_wait 60 "main window at the first start" main_window
expect_inside "main window, first showing"

xdotool key --window "$main" Escape
desktop_wait 30 "main window in the tray" main_window_gone
desktop_wait 60 "tray icon in the panel" desktop_tray_icon
xdotool mousemove --window "$icon" 4 4 click 1
desktop_wait 30 "main window opened from the tray" main_window
expect_inside "main window, from the tray"
