# The three saved reminders the screenshots show (sourced): one at 17:45 once,
# one at 08:00 every day and one at 22:30 on weekdays that powers the computer
# off. Needs $hive_tool and $today (mm/dd/yy).
sample_reminders()
{
  "$hive_tool" \
    text 'Data rozp. 1' "$today" text 'Godzina 1' '17:45:00' number 'Tryb 1' 1 \
    text 'Wiadomość 1' $'Dentysta o 18:30\r\nZadzwonić, gdyby się spóźniło.' \
    flag 'Wyłącz komputer 1' 0 \
    text 'Data rozp. 2' "$today" text 'Godzina 2' '08:00:00' number 'Tryb 2' 2 \
    text 'Wiadomość 2' 'Leki' flag 'Wyłącz komputer 2' 0 \
    text 'Data rozp. 4' "$today" text 'Godzina 4' '22:30:00' number 'Tryb 4' 3 \
    flag 'Wyłącz komputer 4' 1
  local day_flag
  for day_flag in Pn Wt Śr Czw Pt Sob Nd; do
    "$hive_tool" flag "$day_flag 1" 0 flag "$day_flag 2" 0 flag "$day_flag 4" 1
  done
  "$hive_tool" flag 'Sob 4' 0 flag 'Nd 4' 0
}
