#!/usr/bin/env bash
# What a screen reader says: the real program on a throw-away desktop with
# the accessibility bus, and the screen reader itself listening on it; its
# speech log is what a person who cannot see the screen hears.
# - the main window: each slot selector says its number and whether it holds
#   a reminder, F12 says that the slot was saved (or the refusal), the
#   delete button without its box ticked says why nothing happened, a box's
#   text is said once;
# - the calendar says the day the arrows move to;
# - the task table's rows say their time and repetition;
# - the note: its buttons are said when the keyboard reaches them; after a
#   power-off countdown was stopped, the next note and the next countdown
#   are announced with their own words only, in the language in force.
#
#   speech.sh PLUMTICK REAPER HIVE_TOOL
set -euo pipefail
plumtick=$1
desktop_reaper=$2
hive_tool=$3
here=$(dirname "$0")
. "$here/../e2e/desktop.sh"
. "$here/a11y.sh"

desktop_require faketime
desktop_begin
desktop_start
a11y_begin
speech=$desktop_tmp/speech.log
a11y_orca "$speech"

day=$(date -u +%F)
today=$(date -u -d "$day" +%m/%d/%y)

# What was said after the first MARK utterances, one utterance a line.
said_since()
{
  tail -n +"$(($1 + 1))" "$speech" | sed -n "s/^SPEECH OUTPUT: '\(.*\)'\( voice=.*\)\{0,1\}$/\1/p"
}

mark()
{
  wc -l <"$speech"
}

heard()
{
  desktop_last=$(said_since "$1" | tail -n 3 | tr '\n' '|')
  said_since "$1" | grep -qE -- "$2"
}

# expect_heard MARK PATTERN WHAT: an utterance after MARK matches PATTERN (an
# extended regular expression).
expect_heard()
{
  desktop_wait 30 "$3 heard" heard "$1" "$2"
}

keys()
{
  xdotool key --delay 120 "$@"
}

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

expect_focus()
{
  desktop_wait 15 "focus on $1" focused_is "$1"
}

# run_cases WHAT: each line of standard input is "KEYS|PATTERN": the keys
# are typed, then an utterance matching PATTERN must follow.
run_cases()
{
  local what=$1 keys pattern before
  while IFS='|' read -r keys pattern; do
    [ -n "$keys" ] || continue
    before=$(mark)
    # shellcheck disable=SC2086 # a case may type several keys
    keys $keys
    expect_heard "$before" "$pattern" "$what: $keys, then '$pattern'"
  done
}

# --- The main window --------------------------------------------------------
"$hive_tool" \
  text 'Data pierwszego uruchomienia' "$today" \
  flag 'Dotacja dla autora' 1 \
  flag 'Licznik' 1 \
  number 'Język' 1 \
  number 'Płynność' 0 \
  text 'Data rozp. 3' "$(date -u -d "$day + 1 day" +%m/%d/%y)" \
  text 'Godzina 3' '07:15:00' \
  number 'Tryb 3' 2 \
  text 'Wiadomość 3' 'Basen' \
  flag 'Wyłącz komputer 3' 0 \
  text 'Data rozp. 5' "$today" \
  text 'Godzina 5' '18:30:00' \
  number 'Tryb 5' 3 \
  flag 'Pn 5' 1 \
  flag 'Śr 5' 1 \
  text 'Wiadomość 5' $'Zadzwonić\r\ndo banku' \
  flag 'Wyłącz komputer 5' 0
a11y_start_app "@$day 12:00:00" "$plumtick"
desktop_wait 60 "main window" main_window
desktop_wait 30 "main window active" desktop_activate "$main"
expect_focus $'^text\t'

# --- Slot selectors: number and state ---------------------------------------
# Alt+3 chooses slot 3 and leaves the focus on "Minimalizuj"; four Tabs
# reach the group, the arrows move in it.
keys alt+3
expect_focus $'^push button\tMinimalizuj$'
keys Tab Tab Tab Tab
expect_focus $'^radio button\tZadanie nr 3'
run_cases "slot selector" <<'EOF'
Up|^Zadanie nr 2, puste
Down|^Zadanie nr 3, zapisane
Down Down|^Zadanie nr 5, zapisane
Down|^Zadanie nr 6, puste
EOF

# --- The calendar: the day the arrows move to -------------------------------
polish_day()
{
  local names=(Pn Wt Śr Czw Pt Sob Nd)
  echo "${names[$(($(date -u -d "$1" +%u) - 1))]}, $(date -u -d "$1" +%d.%m.%Y)"
}
keys alt+1 alt+3
expect_focus $'^push button\tMinimalizuj$'
keys Tab Tab Tab
expect_focus $'^push button\tOd '
before=$(mark)
keys Return
expect_heard "$before" "^$(polish_day "$day")" "the selected day as the calendar opens"
# The arrows stay in the month: Right first and Down a week from the first
# half of it; else Left first and Up.
if ((10#$(date -u -d "$day" +%d) < 15)); then
  step=(Right Left Down) other="$day + 1 day" week="$day + 7 days"
else
  step=(Left Right Up) other="$day - 1 day" week="$day - 7 days"
fi
run_cases "calendar" <<EOF
${step[0]}|^$(polish_day "$other")
${step[1]}|^$(polish_day "$day")
${step[2]}|$(polish_day "$week")
EOF
keys Escape
desktop_wait 30 "calendar closed" test -z "$(desktop_windows_named 'Kalendarz .*')"

# --- A save and a refused save; a delete without the tick ---------------------
desktop_wait 30 "main window active" desktop_activate "$main"
keys alt+2
expect_focus $'^text\tWiadomość$'
xdotool type --delay 80 'Dentysta'
before=$(mark)
keys F12
expect_heard "$before" "Niepoprawna godzina" "the refusal of a save without a time"
keys Return
expect_focus $'^text\tWiadomość$'
before=$(mark)
keys shift+Tab shift+Tab shift+Tab shift+Tab
expect_focus $'^(combo box|text)\tGodzina przypomnienia$'
expect_heard "$before" "^Godzina przypomnienia editable combo box" "the hour box"
# An empty box says its caption once: its name is not said again for the
# text it does not hold. The words of the box after it show that all of the
# box's own were said.
before=$(mark)
keys Tab
expect_heard "$before" "^Minuty editable combo box" "the minute box"
keys shift+Tab
expect_heard "$before" "^Godzina przypomnienia editable combo box" "the hour box again"
[ "$(said_since "$before" | grep -o 'Minuty' | wc -l)" = 1 ] ||
  desktop_fail "the empty minute box was heard as:
$(said_since "$before")"
expect_focus $'^(combo box|text)\tGodzina przypomnienia$'
xdotool type --delay 80 '18'
keys Tab
expect_focus $'^(combo box|text)\tMinuty$'
xdotool type --delay 80 '30'
before=$(mark)
keys F12
expect_heard "$before" "^notification Zapisano" "the save"
desktop_wait 15 "slot 2 saved" test "$("$hive_tool" get 'Godzina 2' 2>/dev/null)" = 18:30:00

keys alt+3
expect_focus $'^push button\tMinimalizuj$'
keys shift+Tab shift+Tab
expect_focus $'^check box\tPotwierdź usunięcie$'
keys shift+Tab
expect_focus $'^push button\tUsuń Zadanie$'
before=$(mark)
keys Return
expect_heard "$before" "^notification Najpierw zaznacz pole „Potwierdź usunięcie”" \
  "why nothing was deleted"
[ "$("$hive_tool" get 'Godzina 3' 2>/dev/null)" = 07:15:00 ] ||
  desktop_fail "the delete button without its box deleted slot 3"

# --- The task table: each row with its time and repetition ---------------------
before=$(mark)
keys F7
expect_heard "$before" "^Tabela Zadań" "the task table"
run_cases "task table" <<'EOF'
Down|Basen, 07:15, codziennie
Down|Zadzwonić do banku, 18:30, dni: poniedziałek, środa
Up Up|Dentysta, 18:30, jednorazowo
EOF
keys alt+F4
desktop_stop_app || true

# --- The note and the countdown, in English ----------------------------------
cat >"$desktop_tmp/poweroff.sh" <<EOF
#!/bin/sh
echo "power-off requested" >>"$desktop_tmp/powered-off"
EOF
chmod +x "$desktop_tmp/poweroff.sh"
# once_due SLOT MESSAGE POWER_OFF: a one-time slot whose time has passed.
once_due()
{
  "$hive_tool" \
    text "Data rozp. $1" "$today" \
    text "Godzina $1" '11:30:00' \
    number "Tryb $1" 1 \
    text "Wiadomość $1" "$2" \
    flag "Wyłącz komputer $1" "$3"
}
rm -rf "$XDG_CONFIG_HOME/Plumtick" "$XDG_DATA_HOME/Plumtick"
"$hive_tool" \
  flag 'Pierwsze uruchomienie' 1 \
  text 'Data pierwszego uruchomienia' "$today" \
  flag 'Dotacja dla autora' 1 \
  flag 'Licznik' 1 \
  number 'Płynność' 0 \
  number 'Język' 2 \
  text 'Polecenie wyłączenia' "$desktop_tmp/poweroff.sh"
once_due 2 '' 1
once_due 3 'Dentist at 18:30' 0

note=
note_gone()
{
  ! desktop_find_note
}
note_focused()
{
  (($(xdotool getwindowfocus -f 2>/dev/null || echo 0) == $(printf '%d' "$note"))) && return 0
  xdotool windowactivate "$note" 2>/dev/null || true
  xdotool windowfocus "$note" 2>/dev/null || true
  return 1
}

# Twice as fast as real time: the count's steps stay apart for the listener.
a11y_start_app "@$day 12:00:00 x2" "$plumtick"
before=$(mark)
desktop_wait 120 "countdown" heard "$before" "Counting \.\.\. 15"
desktop_find_note || desktop_fail "no note for the countdown"
desktop_wait 30 "countdown's note with the focus" note_focused
keys Escape
desktop_wait 30 "countdown stopped" note_gone

# The next note says its own message, and nothing of the countdown, also
# once its buttons have been spoken.
before=$(mark)
desktop_wait 120 "the next note" desktop_find_note
expect_heard "$before" "Dentist at 18:30" "the next note's message"
desktop_wait 30 "note with the focus" note_focused
expect_heard "$before" "^Close push button" "the note's close button"
run_cases "note" <<'EOF'
Tab|^Remind me again in \.\.\. push button
Tab|^Close push button
EOF
if said_since "$before" | grep -q 'Counting'; then
  desktop_fail "the next note was announced with the stopped countdown:
$(said_since "$before")"
fi
keys Escape
desktop_wait 30 "note closed" note_gone

# A new countdown starts with its whole warning, not with a count of the last.
before=$(mark)
once_due 4 '' 1
desktop_wait 120 "the new countdown's start" heard "$before" "Counting \.\.\. 19"
first=$(said_since "$before" | grep -m 1 'Counting')
[[ $first =~ Shutting\ off\ your\ computer\ !\ Counting\ \.\.\.\ 19\ Close\ this\ window\ to\ stop\. ]] ||
  desktop_fail "the new countdown began with '$first'"
desktop_find_note || desktop_fail "no note for the new countdown"
desktop_wait 30 "countdown's note with the focus" note_focused
keys Escape
desktop_wait 30 "countdown stopped" note_gone
[ ! -e "$desktop_tmp/powered-off" ] || desktop_fail "the power-off ran"
[ ! -e "$desktop_power_trace" ] || desktop_fail "a machine power tool ran"
desktop_stop_app || true
echo "PASS"
