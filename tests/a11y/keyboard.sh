#!/usr/bin/env bash
# The real program from the keyboard alone (xdotool keys, no mouse), with
# the focus read over AT-SPI as a screen reader reads it: a reminder is
# typed, saved with F12, given another start day through the calendar
# (opened, closed with Esc, opened again, a day chosen with the arrows and
# Enter), saved again and deleted; Tab walks through the window without
# disarming the saved reminder; another slot is chosen with Alt+3 and the
# arrows of the selector group; the menu bar keeps the keys it is given and
# Esc there leaves the window open; Alt with the chosen slot's digit changes
# nothing; the task table prints from the keyboard and closes with Esc.
#
#   keyboard.sh PLUMTICK REAPER HIVE_TOOL
set -euo pipefail
plumtick=$1
desktop_reaper=$2
hive_tool=$3
. "$(dirname "$0")/../e2e/desktop.sh"
. "$(dirname "$0")/a11y.sh"

desktop_require faketime
desktop_begin
desktop_start
a11y_begin

day=$(date -u +%F)
today=$(date -u -d "$day" +%m/%d/%y)
tomorrow=$(date -u -d "$day + 1 day" +%m/%d/%y)

"$hive_tool" \
  text 'Data pierwszego uruchomienia' "$today" \
  flag 'Dotacja dla autora' 1 \
  flag 'Licznik' 1 \
  number 'Język' 1 \
  text 'Data rozp. 3' "$today" \
  text 'Godzina 3' '07:15:00' \
  number 'Tryb 3' 2 \
  text 'Wiadomość 3' 'Basen' \
  flag 'Wyłącz komputer 3' 0

main_window()
{
  main=$(desktop_windows_named 'Plumtick [0-9.]+' | head -n 1)
  [ -n "$main" ]
}

focused_is()
{
  desktop_last=$(a11y_probe focused 2>&1) || return 1
  [[ $desktop_last =~ $1 ]]
}

# expect_focus ROLE_AND_NAME: "role<TAB>name" of the focused object, as a
# regular expression.
expect_focus()
{
  desktop_wait 15 "focus on $1" focused_is "$1" ||
    desktop_fail "the focus is on '$desktop_last', not on $1"
}

keys()
{
  xdotool key --delay 80 "$@"
  sleep 0.3
}

stored()
{
  "$hive_tool" get "$1" 2>/dev/null || true
}

calendar_shown()
{
  [ -n "$(desktop_windows_named 'Kalendarz .*')" ]
}

calendar_gone()
{
  ! calendar_shown
}

# Start on a fixed hour of today's date, the clock running as clocks do.
a11y_start_app "@$day 12:00:00" "$plumtick"
desktop_wait 60 "main window" main_window
desktop_wait 30 "main window active" desktop_activate "$main"
# An empty slot 1: the memo has the focus.
expect_focus $'^text\tWiadomość$'

# --- A reminder set and saved ---------------------------------------------
xdotool type --delay 60 'Dentysta'
keys shift+Tab
expect_focus $'^radio button\tZadanie nr 1, '
keys shift+Tab
expect_focus $'^push button\tOd '
keys shift+Tab shift+Tab
expect_focus $'^combo box\t'
xdotool type --delay 60 '18'
keys Tab
expect_focus $'^combo box\t'
xdotool type --delay 60 '30'
keys F12
desktop_wait 15 "slot 1 saved" test "$(stored 'Godzina 1')" = 18:30:00
[ "$(stored 'Wiadomość 1')" = Dentysta ] || desktop_fail "the message was not saved: $(stored 'Wiadomość 1')"

# Tab round the whole window and back disarms nothing.
for _ in $(seq 1 20); do keys Tab; done
for _ in $(seq 1 20); do keys shift+Tab; done
[ "$(stored 'Godzina 1')" = 18:30:00 ] || desktop_fail "walking with Tab disarmed the reminder"

# --- The calendar -----------------------------------------------------------
# Choosing a slot puts the focus on "Minimalizuj", as a click does; Tab
# goes round to the hour box and on to the start-date link.
keys alt+3 alt+1
expect_focus $'^push button\tMinimalizuj$'
keys Tab
expect_focus $'^combo box\t'
keys Tab Tab
expect_focus $'^push button\tOd '
keys Return
desktop_wait 30 "calendar opened from the keyboard" calendar_shown
expect_focus $'^table\t'
keys Escape
desktop_wait 30 "calendar closed with Esc" calendar_gone
[ "$(stored 'Godzina 1')" = 18:30:00 ] || desktop_fail "closing the calendar changed the slot"

desktop_wait 30 "main window active" desktop_activate "$main"
expect_focus $'^push button\tOd '
keys space
desktop_wait 30 "calendar opened again" calendar_shown
keys Right Return
desktop_wait 30 "calendar closed by the choice" calendar_gone
desktop_wait 30 "main window active" desktop_activate "$main"
keys F12
desktop_wait 15 "the new start day saved" test "$(stored 'Data rozp. 1')" = "$tomorrow"
[ "$(stored 'Godzina 1')" = 18:30:00 ] || desktop_fail "the reminder is not armed after saving"

# --- Slots from the keyboard ------------------------------------------------
keys alt+3
expect_focus $'^push button\tMinimalizuj$'
keys Tab Tab Tab Tab
expect_focus $'^radio button\tZadanie nr 3, zapisane$'
keys Up Up
expect_focus $'^radio button\tZadanie nr 1, '
keys space
expect_focus $'^push button\tMinimalizuj$'
tree=$(a11y_probe tree)
grep -q "radio button name='Zadanie nr 1, [a-z]*' .*checked" <<<"$tree" ||
  desktop_fail "slot 1 was not chosen"

# --- The menu bar keeps its keys --------------------------------------------
# Walked from the hour box past "Zadania F7", which has no menu, the arrows
# stay with the menu bar: the saved hour does not change and the slot is not
# taken under edit; Esc gives the keyboard back to the hour box and nothing
# else.
hour_text()
{
  a11y_probe focused-value 2>&1 || true
}
keys Tab
expect_focus $'^combo box\t'
[ "$(hour_text)" = 18 ] || desktop_fail "the hour box holds '$(hour_text)', not 18"
keys F10
a11y_probe wait 'menu item' '^Nowe Zadanie$' 15
# "Plik" is open; Right closes it on "Zadania F7".
keys Right Down Down Up
keys Escape
expect_focus $'^combo box\t'
main_window || desktop_fail "Esc in the menu bar sent the main window to the tray"
[ "$(hour_text)" = 18 ] ||
  desktop_fail "the arrows in the menu bar reached the hour box: it holds '$(hour_text)'"
# Not under edit: another slot is chosen without a question about changes.
keys alt+3
expect_focus $'^push button\tMinimalizuj$'
keys alt+1
expect_focus $'^push button\tMinimalizuj$'
[ "$(stored 'Godzina 1')" = 18:30:00 ] || desktop_fail "the menu bar's arrows changed the reminder"

# --- Alt+N on the slot already chosen ---------------------------------------
# changes nothing: the focus stays in the hour box, the slot is not taken
# under edit (choosing another asks nothing) and the menu bar stays closed.
keys Tab
expect_focus $'^combo box\t'
keys alt+1
expect_focus $'^combo box\t'
keys alt+3
expect_focus $'^push button\tMinimalizuj$'
keys alt+1
expect_focus $'^push button\tMinimalizuj$'

# --- The task table from the keyboard ---------------------------------------
# F10 reaches "Drukuj", Esc leaves it, and Esc again closes the table.
table_shown()
{
  [ -n "$(desktop_windows_named 'Zadania .*')" ]
}
drukuj_focused()
{
  a11y_probe tree | grep -q "menu item name='Drukuj' .*focused"
}
keys F7
desktop_wait 30 "the task table" table_shown
expect_focus $'^table\t'
keys F10
desktop_wait 15 "Drukuj with the keyboard" drukuj_focused
keys Escape
expect_focus $'^table\t'
table_shown || desktop_fail "Esc on the menu bar closed the task table"
keys Escape
desktop_wait 30 "the task table closed with Esc" eval '! table_shown'
desktop_wait 30 "main window active" desktop_activate "$main"
expect_focus $'^push button\tMinimalizuj$'

# --- Delete -----------------------------------------------------------------
keys shift+Tab shift+Tab
expect_focus $'^check box\tPotwierdź usunięcie$'
keys space shift+Tab
expect_focus $'^push button\tUsuń Zadanie$'
keys Return
desktop_wait 15 "slot 1 deleted" test -z "$(stored 'Godzina 1')"
[ -z "$(stored 'Wiadomość 1')" ] || desktop_fail "the message of slot 1 stayed"
[ "$(stored 'Godzina 3')" = 07:15:00 ] || desktop_fail "slot 3 was touched"

# --- The menu bar -------------------------------------------------------------
keys F10
a11y_probe wait 'menu item' '^Nowe Zadanie$' 15
keys Escape Escape
sleep 1
main_window || desktop_fail "Esc in the menu bar sent the main window to the tray"
keys Escape
desktop_wait 30 "main window in the tray after Esc" test -z "$(desktop_windows_named 'Plumtick [0-9.]+')"

desktop_stop_app || true
echo "PASS"
