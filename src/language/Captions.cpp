#include "language/Captions.h"

#include <array>

namespace plumtick {

namespace {

using W = CaptionRow::What;

constexpr std::array Rows = {
    // The main window.
    CaptionRow{"MainForm", "Label4", W::Text, "Time of"},
    CaptionRow{"MainForm", "Label9", W::Text, "reminder ..."},
    CaptionRow{"MainForm", "Opcje1", W::Title, "Options"},
    CaptionRow{"MainForm", "Opcje2", W::Text, "Options"},
    CaptionRow{"MainForm", "Pomoc1", W::Title, "Help"},
    CaptionRow{"MainForm", "Zadania1", W::Text, "To Do Table F7"},
    CaptionRow{"MainForm", "Tabela2", W::Text, "To Do Table"},
    CaptionRow{"MainForm", "Oprogramie1", W::Text, "About"},
    CaptionRow{"MainForm", "Oprogramie2", W::Text, "About"},
    CaptionRow{"MainForm", "Koniec1", W::Text, "Shut Down"},
    CaptionRow{"MainForm", "ZamknijNotatke", W::Text, "Close the reminder"},
    CaptionRow{"MainForm", "PrzypomnijNotatke", W::Text, "Remind me again in ..."},
    CaptionRow{"MainForm", "Koniec2", W::Text, "Shut Down"},
    CaptionRow{"MainForm", "RadioButton3", W::Text, "Once"},
    CaptionRow{"MainForm", "RadioButton1", W::Text, "Every day"},
    CaptionRow{"MainForm", "RadioButton2", W::Text, "Days:"},
    CaptionRow{"MainForm", "NoweZadanie1", W::Text, "New Task"},
    CaptionRow{"MainForm", "Plik1", W::Title, "File"},
    CaptionRow{"MainForm", "Label3", W::Text, "Run application ..."},
    CaptionRow{"MainForm", "BitBtn2", W::Text, "Save F12"},
    CaptionRow{"MainForm", "BitBtn1", W::Text, "Minimize"},
    CaptionRow{"MainForm", "CheckBox1", W::Text, " Mon"},
    CaptionRow{"MainForm", "CheckBox2", W::Text, " Tue"},
    CaptionRow{"MainForm", "CheckBox3", W::Text, " Wed"},
    CaptionRow{"MainForm", "CheckBox4", W::Text, " Thu"},
    CaptionRow{"MainForm", "CheckBox5", W::Text, " Fri"},
    CaptionRow{"MainForm", "CheckBox6", W::Text, " Sat"},
    CaptionRow{"MainForm", "CheckBox7", W::Text, " Sun"},
    CaptionRow{"MainForm", "Image202", W::Tooltip, "Shut down the computer"},
    CaptionRow{"MainForm", "Image3", W::Tooltip, "Clock is ticking ... :)"},
    CaptionRow{"MainForm", "Archiwum1", W::Text, "Archives"},
    CaptionRow{"MainForm", "Label1", W::Tooltip, "Change ..."},
    CaptionRow{"MainForm", "Darowizna1", W::Text, "Donate to the author"},
    CaptionRow{"MainForm", "Panel14", W::Tooltip, "Task No. 1"},
    CaptionRow{"MainForm", "Panel15", W::Tooltip, "Task No. 2"},
    CaptionRow{"MainForm", "Panel16", W::Tooltip, "Task No. 3"},
    CaptionRow{"MainForm", "Panel17", W::Tooltip, "Task No. 4"},
    CaptionRow{"MainForm", "Panel18", W::Tooltip, "Task No. 5"},
    CaptionRow{"MainForm", "Panel19", W::Tooltip, "Task No. 6"},
    CaptionRow{"MainForm", "Panel20", W::Tooltip, "Task No. 7"},
    CaptionRow{"MainForm", "Panel21", W::Tooltip, "Task No. 8"},
    CaptionRow{"MainForm", "Panel22", W::Tooltip, "Task No. 9"},
    CaptionRow{"MainForm", "Panel23", W::Tooltip, "Task No. 10"},
    CaptionRow{"MainForm", "Zapisz1", W::Text, "Save ..."},
    CaptionRow{"MainForm", "Otworz1", W::Text, "Open ..."},
    CaptionRow{"MainForm", "UsunZadania1", W::Text, "Remove all Tasks"},
    CaptionRow{"MainForm", "Image6", W::Tooltip, "Remove Task"},
    // The About window.
    CaptionRow{"AboutForm", "", W::Title, "About"},
    CaptionRow{"AboutForm", "Label3", W::Text, "Donate to the author"},
    CaptionRow{"AboutForm", "Label4", W::Text,
               "Please help me to continue by giving me a donation."},
    // The question box.
    CaptionRow{"AskAlertForm", "BitBtn2", W::Text, "Yes"},
    CaptionRow{"AskAlertForm", "BitBtn1", W::Text, "No"},
    // The task table and the calendar.
    CaptionRow{"TabelaForm", "", W::Title, "To do ...   Edit Task - DblClick or Enter Key"},
    CaptionRow{"TabelaForm", "Drukuj1", W::Text, "Print"},
    CaptionRow{"CalendarForm", "", W::Title, "Calendar   DblClick or Enter Key - choose day"},
    CaptionRow{"CalendarForm", "Panel74", W::Text, "Mon"},
    CaptionRow{"CalendarForm", "Panel75", W::Text, "Tue"},
    CaptionRow{"CalendarForm", "Panel76", W::Text, "Wed"},
    CaptionRow{"CalendarForm", "Panel78", W::Text, "Thu"},
    CaptionRow{"CalendarForm", "Panel79", W::Text, "Fri"},
    CaptionRow{"CalendarForm", "Panel80", W::Text, "Sat"},
    CaptionRow{"CalendarForm", "Panel81", W::Text, "Sun"},
    // The options window.
    CaptionRow{"OptionsForm", "", W::Title, "Options"},
    CaptionRow{"OptionsForm", "CheckBox2", W::Text, " Archive Tasks"},
    CaptionRow{"OptionsForm", "BitBtn1", W::Text, "Archives"},
    CaptionRow{"OptionsForm", "BitBtn2", W::Text, "Check"},
    CaptionRow{"OptionsForm", "Label3", W::Text, "Smooth opening message window:"},
    CaptionRow{"OptionsForm", "RadioButton1", W::Text, " 24-hour clock (e.g. 17:45)"},
    CaptionRow{"OptionsForm", "RadioButton2", W::Text, " 12-hour clock (e.g. 01:45)"},
    CaptionRow{"OptionsForm", "CheckBox1", W::Text, " Block access to the console:"},
    CaptionRow{"OptionsForm", "Label1", W::Text, "Password:"},
    CaptionRow{"OptionsForm", "Label2", W::Text, "Verify:"},
    CaptionRow{"OptionsForm", "BitBtn3", W::Text, "Save"},
    // The lock prompt.
    CaptionRow{"HForm", "Label1", W::Text, "Password:"},
    // The note.
    CaptionRow{"WiadomoscForm", "Image1", W::Tooltip, "Close"},
    CaptionRow{"WiadomoscForm", "Image2", W::Tooltip, "Remind me again in ..."},
    CaptionRow{"WiadomoscForm", "za1h1", W::Text, "1 hrs."},
    CaptionRow{"WiadomoscForm", "za3h1", W::Text, "3 hrs."},
    CaptionRow{"WiadomoscForm", "za6h1", W::Text, "6 hrs."},
    CaptionRow{"WiadomoscForm", "jutro1", W::Text, "Tomorrow"},
};

} // namespace

std::span<const CaptionRow> englishCaptions()
{
    return Rows;
}

} // namespace plumtick
