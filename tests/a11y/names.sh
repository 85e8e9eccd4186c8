#!/usr/bin/env bash
# What a screen reader finds in every window of the real program: each
# window is opened in turn (main window, note, task table, calendar, About,
# options, an alert, a question, the lock prompt) and its tree is read over
# AT-SPI; every operable control that shows must have a name, and each
# window must expose at least the controls a person operates in it. Run in
# Polish and in English.
#
#   names.sh PLUMTICK REAPER HIVE_TOOL [LANGUAGE_NUMBER...]
set -euo pipefail
plumtick=$1
desktop_reaper=$2
hive_tool=$3
shift 3
if [ $# -gt 0 ]; then languages=("$@"); else languages=(1 2); fi
. "$(dirname "$0")/../e2e/desktop.sh"
. "$(dirname "$0")/a11y.sh"

desktop_require faketime
desktop_begin
desktop_start
a11y_begin

day=$(date -u +%F)
today=$(date -u -d "$day" +%m/%d/%y)
counts=$desktop_tmp/counts
: >"$counts"
failures=0

main_window()
{
  main=$(desktop_windows_named 'Plumtick [0-9.]+' | head -n 1)
  [ -n "$main" ]
}

main_window_gone()
{
  [ -z "$(desktop_windows_named 'Plumtick [0-9.]+')" ]
}

no_window_sized()
{
  ! desktop_window_sized "$@"
}

hour_shown()
{
  [ "$(a11y_probe text "combo box" "$hour_box" 2>/dev/null)" = "$1" ]
}

# check WHAT TITLE ROLE MINIMUM: the showing window whose title and role
# match TITLE and ROLE (regular expressions) exposes at least MINIMUM
# operable controls and none without a name.
check()
{
  local what=$1 title=$2 role=$3 minimum=$4 report exposed unnamed
  report=$(a11y_probe count "$title" "$role") || desktop_fail "no tree for $what"
  [ -n "$report" ] || desktop_fail "$what is not on the accessibility bus"
  echo "$report"
  # A box that was shown before may still stand in the tree under the same
  # title: the window checked is the one with the most controls, and any
  # unnamed control of any of them fails.
  exposed=$(sed -n 's/^window.*exposed=\([0-9]*\) unnamed=.*/\1/p' <<<"$report" | sort -n | tail -n 1)
  unnamed=$(sed -n 's/^window.*unnamed=\([0-9]*\)$/\1/p' <<<"$report" | sort -n | tail -n 1)
  printf '%s: exposed=%s unnamed=%s\n' "$what" "$exposed" "$unnamed" >>"$counts"
  if ((unnamed > 0)); then
    echo "FAIL: $what has $unnamed operable controls without a name" >&2
    failures=$((failures + 1))
  fi
  if ((exposed < minimum)); then
    echo "FAIL: $what exposes $exposed operable controls, fewer than its $minimum" >&2
    failures=$((failures + 1))
  fi
}

# menu_item MENU DOWNS: the item of the main window's menu MENU (its title
# as a regular expression) that DOWNS presses of the Down key reach.
menu_item()
{
  local x y
  desktop_wait 30 "main window active" desktop_activate "$main"
  read -r x y <<<"$(a11y_probe where "menu item" "$1")"
  xdotool mousemove "$x" "$y" click 1
  sleep 0.5
  for ((i = 0; i < $2; i++)); do
    xdotool key Down
  done
  xdotool key Return
}

for language in "${languages[@]}"; do
  if [ "$language" = 2 ]; then
    titles=(Options '^To do' Calendar About) options=Options help=Help
  else
    titles=(Opcje '^Zadania ' Kalendarz 'O programie') options=Opcje help=Pomoc
  fi
  rm -rf "$XDG_CONFIG_HOME/Plumtick" "$XDG_DATA_HOME/Plumtick"
  # A first start (the main window opens), a one-time slot whose time has
  # passed (its note rises at the first due check) and the console lock on.
  "$hive_tool" \
    text 'Data pierwszego uruchomienia' "$today" \
    flag 'Dotacja dla autora' 1 \
    flag 'Licznik' 1 \
    number 'Język' "$language" \
    number 'Płynność' 0 \
    flag 'Archiwizuj Zadania' 0 \
    text 'Data rozp. 2' "$today" \
    text 'Godzina 2' '11:30:00' \
    number 'Tryb 2' 1 \
    text 'Wiadomość 2' 'Dentysta o 18:30' \
    flag 'Wyłącz komputer 2' 0 \
    lock 'tajneHaslo7'
  a11y_start_app "@$day 12:00:00 x10" "$plumtick"
  desktop_wait 60 "main window" main_window
  a11y_probe wait frame 'Plumtick [0-9.]+' 60
  # 34 = 10 slot selectors, 2 time boxes, 2 links, the memo, 3 modes, 7
  # days, the shutdown switch, delete and its box, 2 buttons, 4 menu titles.
  check "main window ($language)" '^Plumtick [0-9.]+$' frame 34
  # The time boxes are named by their captions, not by the time they hold.
  hour_box='^(Godzina przypomnienia|Time of reminder)$'
  desktop_wait 30 "main window active" desktop_activate "$main"
  xdotool key alt+2
  desktop_wait 30 "slot 2's hour in its box" hour_shown 11
  for box in "$hour_box" '^(Minuty|Minutes)$'; do
    a11y_probe wait "combo box" "$box" 5 ||
      desktop_fail "a time box holding 11:30 is not named by its caption ($language)"
  done

  desktop_wait 60 "note" desktop_window_sized 260 253
  sleep 1
  # The note is a notification named by its message.
  check "note ($language)" '^Dentysta o 18:30$' 'notification' 2

  desktop_wait 30 "main window active" desktop_activate "$main"
  xdotool key F7
  a11y_probe wait ".*" "${titles[1]}" 30
  check "task table ($language)" "${titles[1]}" frame 1
  xdotool key alt+F4

  desktop_wait 30 "main window active" desktop_activate "$main"
  read -r x y <<<"$(a11y_probe where "push button|link|label" '^(Od|Begin from) ')"
  xdotool mousemove "$x" "$y" click 1
  a11y_probe wait ".*" "${titles[2]}" 30
  # The month grid, the two month pictures and the year link.
  check "calendar ($language)" "${titles[2]}" '.*' 4
  xdotool key alt+F4
  desktop_wait 30 "calendar closed" no_window_sized 369 307

  menu_item "^$help\$" 1
  a11y_probe wait ".*" "^${titles[3]}\$" 30
  check "About ($language)" "^${titles[3]}\$" '.*' 3
  xdotool key alt+F4

  menu_item "^$options\$" 1
  desktop_wait 30 "options window" desktop_window_sized 453 317
  sleep 1
  # 2 check boxes, 2 clock buttons, 2 password boxes, the slider, 3 buttons.
  check "options ($language)" "^${titles[0]}\$" '.*' 10
  xdotool key Escape
  desktop_wait 30 "options closed" no_window_sized 453 317

  menu_item "^$options\$" 2
  sleep 2
  check "alert box ($language)" '^Plumtick$' 'dialog|alert|window|frame' 1
  xdotool key Return
  sleep 1

  menu_item "^$options\$" 5
  sleep 2
  check "question box ($language)" '^Plumtick$' 'dialog|alert|window|frame' 2
  xdotool key Escape
  sleep 1

  desktop_wait 30 "main window active" desktop_activate "$main"
  xdotool key Escape
  desktop_wait 30 "main window in the tray" main_window_gone
  desktop_wait 60 "tray icon" desktop_tray_icon
  xdotool mousemove --window "$icon" 4 4 click 1
  sleep 2
  check "lock prompt ($language)" '^Plumtick$' 'dialog|alert|window|frame' 2
  desktop_stop_app || true
done

echo "--- counts"
cat "$counts"
((failures == 0)) || desktop_fail "$failures checks failed"
echo "PASS"
