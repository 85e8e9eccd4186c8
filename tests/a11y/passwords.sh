#!/usr/bin/env bash
# Password boxes and the accessibility bus, on the real program: what is
# typed into the lock prompt's box and the options window's two boxes never
# reaches the bus (their text events carry mask characters), a wrong password
# at the prompt is told with message 42, which a screen reader reads too, and
# a new password saved in the options window is the one typed.
#
#   passwords.sh PLUMTICK REAPER HIVE_TOOL
set -euo pipefail
plumtick=$1
desktop_reaper=$2
hive_tool=$3
here=$(dirname "$0")
. "$here/../e2e/desktop.sh"
. "$here/a11y.sh"

desktop_begin
desktop_start
a11y_begin

today=$(date -u +%m/%d/%y)
"$hive_tool" \
  flag 'Pierwsze uruchomienie' 1 \
  text 'Data pierwszego uruchomienia' "$today" \
  flag 'Dotacja dla autora' 1 \
  flag 'Licznik' 1 \
  number 'Język' 1 \
  lock 'Tajne1'

main_window()
{
  main=$(desktop_windows_named 'Plumtick [0-9.]+' | head -n 1)
  [ -n "$main" ]
}

# leaked EVENTS WORD...: prints the text events of a password box that carry
# a letter or digit (the box's own carry mask characters), and those of any
# control that carry a typed word.
leaked()
{
  "$a11y_python" -c '
import json, sys
words, stars = sys.argv[2:], 0
for line in open(sys.argv[1], encoding="utf-8"):
    e = json.loads(line)
    if not e.get("type", "").startswith("object:text-changed"):
        continue
    data = e.get("data") or ""
    password = e.get("role") == "password text"
    if (password and any(c.isalnum() for c in data)) or any(w in data for w in words):
        print(line.strip())
    elif password and data:
        stars += 1
print(stars, file=sys.stderr)' "$@"
}

events=$desktop_tmp/events.jsonl
a11y_listen "$events" object:text-changed
a11y_start_app "" "$plumtick"

# --- The lock prompt --------------------------------------------------------
desktop_wait 60 "tray icon in the panel" desktop_tray_icon
xdotool mousemove --window "$icon" 4 4 click 1
desktop_wait 30 "lock prompt" desktop_window_sized 244 126
prompt=$found
desktop_wait 30 "lock prompt in front" desktop_activate "$prompt"
xdotool type --delay 80 'Qz9Wrong'
xdotool key Return
desktop_wait 30 "message 42 for the wrong password" \
  a11y_probe wait label 'Niepoprawne hasło \.\.\.' 1
desktop_find_alert || desktop_fail "no alert box for the wrong password"
[[ $(desktop_geometry "$alert") == *" 362 134" ]] ||
  desktop_fail "the alert box for the wrong password is $(desktop_geometry "$alert")"
desktop_answer_box "$alert" 30
# The typed text stays, selected: the right one typed next replaces it.
desktop_wait 30 "lock prompt in front again" desktop_activate "$prompt"
xdotool type --delay 80 'Tajne1'
xdotool key Return
desktop_wait 30 "main window after the right password" main_window

# --- The options window's two boxes ------------------------------------------
# A new password typed twice is saved as typed: the boxes keep the characters
# that their line edits never hold.
click()
{
  local x y
  read -r x y <<<"$(a11y_probe where "$1" "$2")"
  xdotool mousemove "$x" "$y" click 1
}
desktop_wait 30 "main window active" desktop_activate "$main"
click "menu item" '^Opcje$'
sleep 0.5
xdotool key Down Return
desktop_wait 30 "options window" desktop_window_sized 453 317
options=$found
desktop_wait 30 "options window in front" desktop_activate "$options"
click "password text" '^Hasło:$'
xdotool type --delay 80 'Nowe7x'
click "password text" '^Powtórz:$'
xdotool type --delay 80 'Nowe7x'
click "push button" '^Zapisz$'
desktop_wait 30 "message 44 for the saved password" \
  a11y_probe wait label 'Hasło zapisano !' 1
xdotool key Return
sleep 1
xdotool key Escape
desktop_wait 30 "options closed" test -z "$(desktop_window_sized 453 317 && echo "$found")"

# The main window to the tray and back: the prompt takes the new password.
desktop_wait 30 "main window active" desktop_activate "$main"
xdotool key Escape
desktop_wait 30 "main window in the tray" test -z "$(desktop_windows_named 'Plumtick [0-9.]+')"
xdotool mousemove --window "$icon" 4 4 click 1
desktop_wait 30 "lock prompt" desktop_window_sized 244 126
prompt=$found
desktop_wait 30 "lock prompt in front" desktop_activate "$prompt"
xdotool type --delay 80 'Nowe7x'
xdotool key Return
desktop_wait 30 "main window after the new password" main_window

sleep 2

out=$(leaked "$events" Qz9Wrong Tajne1 Nowe7x 2>"$desktop_tmp/stars") ||
  desktop_fail "the events could not be read"
[ -z "$out" ] || desktop_fail "typed password characters reached the accessibility bus:
$out"
echo "$(cat "$desktop_tmp/stars") masked events"
desktop_stop_app || true
echo "PASS"
