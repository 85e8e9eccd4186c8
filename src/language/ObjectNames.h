/*
 * Gives each window and each control of the program a fixed object name as a compile-time string,
 * grouped in nested namespaces under plumtick::names. The window namespace names the windows
 * themselves. Each other namespace holds the controls, menus, actions and timers of one window,
 * plus arrays in which a row of like controls is reached by position. The constants are inline
 * constexpr, so every file that includes the header shares one definition of each and can use them
 * in constant expressions. Changing a string changes what any lookup by that name finds.
 */
#pragma once

#include <array>

// The object names of the program's windows and of their controls. The
// English captions find a window's controls by them, and so do the tests
// and the accessibility scripts; they stay as they have always been,
// whatever the members that hold the controls are called.
namespace plumtick::names {

// The windows.
namespace window {
// The nine windows; each has a namespace of the same name below for its controls.
inline constexpr char mainWindow[] = "MainForm";
inline constexpr char note[] = "WiadomoscForm";
inline constexpr char alertBox[] = "AlertForm";
inline constexpr char questionBox[] = "AskAlertForm";
inline constexpr char taskTable[] = "TabelaForm";
inline constexpr char calendar[] = "CalendarForm";
inline constexpr char options[] = "OptionsForm";
inline constexpr char passwordPrompt[] = "HForm";
inline constexpr char about[] = "AboutForm";
} // namespace window

namespace mainWindow {
// Control names repeat across windows: "Panel1", "Image1" and "Memo1" are also names in the note,
// so a control name picks out one control only together with its window's name.
inline constexpr char windowPicture[] = "Image2";
inline constexpr char editorPanel[] = "Panel1";
inline constexpr char editorPicture[] = "Image1";
inline constexpr char headerPanel[] = "Panel24";
inline constexpr char timeOfLabel[] = "Label4";
inline constexpr char reminderLabel[] = "Label9";
inline constexpr char timeFrame[] = "Panel88";
inline constexpr char hourBox[] = "ComboBox9";
inline constexpr char minuteBox[] = "ComboBox10";
inline constexpr char startDateLink[] = "Label1";
inline constexpr char amButton[] = "RadioButton4";
inline constexpr char pmButton[] = "RadioButton5";
inline constexpr char memoPanel[] = "Panel2";
inline constexpr char slotSlider[] = "TrackBar1";
inline constexpr char memoPicture[] = "Image4";
inline constexpr char messageBox[] = "Memo1";
// The numbers do not follow the order of the modes: once is "RadioButton3", every day
// "RadioButton1", weekdays "RadioButton2".
inline constexpr char onceButton[] = "RadioButton3";
inline constexpr char everyDayButton[] = "RadioButton1";
inline constexpr char weekdaysButton[] = "RadioButton2";
// Shutdown has two names, one picture per state, not one control that toggles.
inline constexpr char shutdownOffButton[] = "Image202";
inline constexpr char shutdownOnButton[] = "Image201";
inline constexpr char deleteButton[] = "Image6";
inline constexpr char deleteTick[] = "CheckBox8";
inline constexpr char runProgramLink[] = "Label3";
inline constexpr char saveButton[] = "BitBtn2";
inline constexpr char clockPicture[] = "Image3";
inline constexpr char minimizeButton[] = "BitBtn1";
// There is no "Timer4", so the timers' numbers are not a count of them.
inline constexpr char dueTimer[] = "Timer1";
inline constexpr char minuteTimer[] = "Timer2";
inline constexpr char countdownTimer[] = "Timer3";
inline constexpr char clockBlinkTimer[] = "Timer5";
inline constexpr char tickBlinkTimer[] = "Timer6";
// The tray's about and quit actions ("Oprogramie1", "Koniec1") differ from the window menu's
// ("Oprogramie2", "Koniec2"), so a lookup by name tells the tray's entry from the menu's.
inline constexpr char systemTrayIcon[] = "TrayIcon1";
inline constexpr char trayMenu[] = "PopupMenu1";
inline constexpr char trayOpenAction[] = "Plumtick";
inline constexpr char trayTaskTableAction[] = "Tabela2";
inline constexpr char trayAboutAction[] = "Oprogramie1";
inline constexpr char trayQuitAction[] = "Koniec1";
inline constexpr char trayCloseNoteAction[] = "ZamknijNotatke";
inline constexpr char trayPostponeNoteAction[] = "PrzypomnijNotatke";
inline constexpr char fileMenu[] = "Plik1";
inline constexpr char newTaskAction[] = "NoweZadanie1";
inline constexpr char exportAction[] = "Zapisz1";
inline constexpr char importAction[] = "Otworz1";
inline constexpr char quitAction[] = "Koniec2";
inline constexpr char taskTableAction[] = "Zadania1";
inline constexpr char optionsMenu[] = "Opcje1";
inline constexpr char optionsAction[] = "Opcje2";
inline constexpr char archiveAction[] = "Archiwum1";
inline constexpr char polishAction[] = "Polski1";
inline constexpr char englishAction[] = "English1";
inline constexpr char deleteAllAction[] = "UsunZadania1";
inline constexpr char helpMenu[] = "Pomoc1";
inline constexpr char aboutAction[] = "Oprogramie2";
inline constexpr char donateAction[] = "Darowizna1";
inline constexpr char homePageAction[] = "www_prod_1";
// Seven tick boxes reached by index; "CheckBox8" is the delete tick, so the numbering runs on past
// the days.
inline constexpr std::array<const char*, 7> dayBoxes = {
    "CheckBox1", "CheckBox2", "CheckBox3", "CheckBox4", "CheckBox5", "CheckBox6", "CheckBox7"};
// The slot selectors and the frames that hold them, slot 1 first.
inline constexpr std::array<const char*, 10> selectors = {
    "Panel14", "Panel15", "Panel16", "Panel17", "Panel18",
    "Panel19", "Panel20", "Panel21", "Panel22", "Panel23"};
// Index i is slot i + 1 in both arrays, and a holder's number is ten below its selector's: slot 3
// is index 2, selector "Panel16" in holder "Panel6".
inline constexpr std::array<const char*, 10> selectorHolders = {
    "Panel4", "Panel5",  "Panel6",  "Panel7",  "Panel8",
    "Panel9", "Panel10", "Panel11", "Panel12", "Panel13"};
} // namespace mainWindow

namespace note {
inline constexpr char notePanel[] = "Panel1";
inline constexpr char messageText[] = "Memo1";
inline constexpr char closeButton[] = "Image1";
inline constexpr char postponeButton[] = "Image2";
inline constexpr char postponeChoices[] = "PopupMenu1";
// The postpone choices by delay, one, three and six hours, then tomorrow.
inline constexpr char in1Hour[] = "za1h1";
inline constexpr char in3Hours[] = "za3h1";
inline constexpr char in6Hours[] = "za6h1";
inline constexpr char tomorrow[] = "jutro1";
} // namespace note

namespace alertBox {
// "Panel2" is the text panel in both the alert box and the question box.
inline constexpr char textPanel[] = "Panel2";
inline constexpr char picture[] = "Image1";
inline constexpr char textLabel[] = "Label1";
inline constexpr char okButton[] = "BitBtn11";
} // namespace alertBox

namespace questionBox {
inline constexpr char textPanel[] = "Panel2";
inline constexpr char titleLabel[] = "Label1";
inline constexpr char questionText[] = "Memo1";
inline constexpr char yesButton[] = "BitBtn2";
inline constexpr char noButton[] = "BitBtn1";
} // namespace questionBox

namespace taskTable {
inline constexpr char taskGrid[] = "StringGrid1";
inline constexpr char reportText[] = "RichEdit1";
inline constexpr char printMenuBar[] = "MainMenu1";
inline constexpr char printAction[] = "Drukuj1";
} // namespace taskTable

namespace calendar {
inline constexpr char gridPanel[] = "Panel57";
inline constexpr char monthGrid[] = "CCalendar1";
inline constexpr char previousMonthButton[] = "Image1";
inline constexpr char nextMonthButton[] = "Image5";
inline constexpr char monthLabel[] = "Label1";
inline constexpr char yearLink[] = "Label3";
inline constexpr char yearMenu[] = "PopupMenu1";
// Unlike the other names, this one is the same as its constant's name. The day headers that follow
// skip "Panel77", so their names cannot be made by counting up from "Panel74".
inline constexpr char instructionLabel[] = "instructionLabel";
// The weekday headers, Monday first.
inline constexpr std::array<const char*, 7> dayHeaders = {
    "Panel74", "Panel75", "Panel76", "Panel78", "Panel79", "Panel80", "Panel81"};
} // namespace calendar

namespace options {
// These names overlap the main window's ("CheckBox1", "RadioButton1", "TrackBar1") and the
// password prompt's ("Edit1", "BitBtn3"); only the window tells them apart.
inline constexpr char archiveTick[] = "CheckBox2";
inline constexpr char archiveButton[] = "BitBtn1";
inline constexpr char clock24Button[] = "RadioButton1";
inline constexpr char clock12Button[] = "RadioButton2";
inline constexpr char lockTick[] = "CheckBox1";
inline constexpr char passwordLabel[] = "Label1";
inline constexpr char passwordBox[] = "Edit1";
inline constexpr char repeatLabel[] = "Label2";
inline constexpr char repeatBox[] = "Edit2";
inline constexpr char savePasswordButton[] = "BitBtn3";
inline constexpr char noteSpeedLabel[] = "Label3";
inline constexpr char noteSpeedSlider[] = "TrackBar1";
inline constexpr char tryNoteButton[] = "BitBtn2";
} // namespace options

namespace passwordPrompt {
inline constexpr char lockPicture[] = "Image1";
inline constexpr char passwordLabel[] = "Label1";
inline constexpr char passwordBox[] = "Edit1";
inline constexpr char okButton[] = "BitBtn3";
} // namespace passwordPrompt

namespace about {
inline constexpr char picturePanel[] = "Panel1";
inline constexpr char productPicture[] = "Image1";
inline constexpr char badgePicture[] = "Image2";
inline constexpr char noticeLabel[] = "Label2";
inline constexpr char donationPlea[] = "Label4";
inline constexpr char homeLink[] = "Label1";
inline constexpr char donationLink[] = "Label3";
// "BitBtn1" is also the main window's minimizeButton, the options' archiveButton and the question
// box's noButton.
inline constexpr char okButton[] = "BitBtn1";
} // namespace about

} // namespace plumtick::names
