#!/usr/bin/env bash
# Takes the screenshots shown in README.md: the real program on a throw-away
# desktop (Xvfb with openbox and trayer), with hives prepared for each
# picture. Writes docs/screenshots/{main-empty,main-saved,main-english,options,
# table,calendar,note,main-scale2}.png.
#
# Uses the build in build/ (or $PLUMTICK_BUILD), building what is missing.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"

scripts/setup.sh
build=${PLUMTICK_BUILD:-$top/build}
if [ ! -f "$build/build.ninja" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build "$build" --target plumtick plumtick_hive_tool plumtick_reaper
plumtick=$build/src/app/plumtick
hive_tool=$build/tests/e2e/plumtick_hive_tool
desktop_reaper=$build/tests/e2e/plumtick_reaper
out=$top/docs/screenshots
mkdir -p "$out"

. tests/e2e/desktop.sh
. scripts/sample-reminders.sh
desktop_require faketime import
desktop_begin
# Room for the main window drawn at twice the size.
DESKTOP_SCREEN=2560x1600 desktop_start
# The program speaks the system's language until the user picks one: Polish
# here, English for the picture that stores that choice.
export LC_ALL=pl_PL.UTF-8 LANG=pl_PL.UTF-8

day=$(date -u +%F)
today=$(date -u -d "$day" +%m/%d/%y)

# A fresh hive, except that the one-time start-up steps that would open a
# browser or reach the network count as done.
fresh_hive()
{
  rm -rf "$XDG_CONFIG_HOME/Plumtick" "$XDG_DATA_HOME/Plumtick"
  "$hive_tool" text 'Data pierwszego uruchomienia' "$today" flag 'Dotacja dla autora' 1 \
    flag 'Licznik' 1
}

# The window has been mapped; give it a moment to paint before the shot.
shoot()
{
  sleep 2
  import -window "$1" "$out/$2"
  echo "wrote docs/screenshots/$2"
}

# A window that is not sent to the tray opens at every start.
fresh_hive
desktop_start_app "" "$plumtick"
desktop_wait 60 "main window" desktop_find_main_window
shoot "$main_window" main-empty.png
desktop_stop_app || true

# Three saved reminders; the editor opens on the first one.
fresh_hive
sample_reminders
desktop_start_app "" "$plumtick"
desktop_wait 60 "main window" desktop_find_main_window
shoot "$main_window" main-saved.png

desktop_stop_app || true

# The windows opened from the main window, over the same reminders, each in a
# run of its own: the task table (F7), the calendar (the start-date link) and
# the options (the Opcje menu's first item).
window=
find_window()
{
  window=$(desktop_windows_named "$1" | head -n1)
  [ -n "$window" ]
}
open_and_shoot()
{
  local title=$1 picture=$2
  shift 2
  desktop_start_app "" "$plumtick"
  desktop_wait 60 "main window" desktop_find_main_window
  # The window centres itself when shown; let it settle before clicking.
  sleep 2
  xdotool windowactivate --sync "$main_window"
  "$@"
  desktop_wait 30 "$picture" find_window "$title"
  shoot "$window" "$picture"
  desktop_stop_app || true
}
press_f7() { xdotool key --clearmodifiers F7; }
click_start_date() { xdotool mousemove --window "$main_window" 350 76 click 1; }
choose_options()
{
  xdotool mousemove --window "$main_window" 150 10 click 1
  sleep 1
  xdotool key --clearmodifiers Down Return
}
open_and_shoot 'Zadania   Edycja Zadania - 2Klik lub Enter' table.png press_f7
# (A title with letters outside ASCII does not match in the C locale.)
open_and_shoot 'Kalendarz .*' calendar.png click_start_date
open_and_shoot 'Opcje' options.png choose_options

# The same reminders in English.
"$hive_tool" number 'Język' 2
desktop_start_app "" "$plumtick"
desktop_wait 60 "main window" desktop_find_main_window
shoot "$main_window" main-english.png
desktop_stop_app || true

# The same reminders on a high-density screen: twice the size, the same
# layout, the pictures drawn at the finer resolution.
"$hive_tool" number 'Język' 1
QT_SCALE_FACTOR=2 desktop_start_app "" "$plumtick"
desktop_wait 60 "main window" desktop_find_main_window
shoot "$main_window" main-scale2.png
desktop_stop_app || true

# A one-time reminder whose time has passed, on a clock ten times fast: its
# note rises at the first due check, about 8 s after the start.
fresh_hive
"$hive_tool" flag 'Pierwsze uruchomienie' 1 number 'Płynność' 5 \
  text 'Data rozp. 1' "$today" text 'Godzina 1' '11:45:00' number 'Tryb 1' 1 \
  text 'Wiadomość 1' $'Dentysta o 12:30\r\n\r\nZabrać kartę pacjenta.' \
  flag 'Wyłącz komputer 1' 0
desktop_start_app "@$day 12:00:00 x10" "$plumtick"
note=
note_in_corner()
{
  local w
  work_area_ready || return 1
  for w in $(desktop_windows_named Plumtick); do
    if [ "$(desktop_geometry "$w")" = \
      "$((work_x + work_w - 260)) $((work_y + work_h - 253)) 260 253" ]; then
      note=$w
      return 0
    fi
  done
  return 1
}
desktop_wait 120 "note in the corner" note_in_corner
shoot "$note" note.png
desktop_stop_app || true
