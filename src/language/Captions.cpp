/*
 * Keeps the English text for the captioned parts of the program's windows as one compile-time
 * table and hands it out whole as a read-only span. Each row names a window and a control by their
 * object names. It says whether the text is the control's caption, its tooltip or the window's
 * title, and it carries the English words; the Polish ones are not here. Rows are grouped by
 * window, main window first, and are returned in the order written. Nothing here looks a row up:
 * matching rows to live widgets is left to whoever walks the span.
 */
#include "language/Captions.h"

#include "language/ObjectNames.h"

#include <array>

namespace plumtick {

namespace {

using W = CaptionRow::What;

// The element type and count are deduced from the initialisers, so a row can be added or removed
// without touching a size, but every element must be spelled as CaptionRow for that deduction to
// hold. A row with an empty control addresses the window itself and is used here only with Title.
// Indexed names follow the screen: dayBoxes[0] Monday to dayBoxes[6] Sunday, selectors[0] Task No.
// 1 to selectors[9] Task No. 10. Leading blanks such as " Mon" or " Archive Tasks" are part of the
// caption, and two rows may carry the same words for different controls.
constexpr std::array Rows = {
    // The main window.
    CaptionRow{names::window::mainWindow, names::mainWindow::timeOfLabel, W::Text, "Time of"},
    CaptionRow{names::window::mainWindow, names::mainWindow::reminderLabel, W::Text,
               "reminder ..."},
    CaptionRow{names::window::mainWindow, names::mainWindow::optionsMenu, W::Title, "Options"},
    CaptionRow{names::window::mainWindow, names::mainWindow::optionsAction, W::Text, "Options"},
    CaptionRow{names::window::mainWindow, names::mainWindow::helpMenu, W::Title, "Help"},
    CaptionRow{names::window::mainWindow, names::mainWindow::taskTableAction, W::Text,
               "To Do Table F7"},
    CaptionRow{names::window::mainWindow, names::mainWindow::trayTaskTableAction, W::Text,
               "To Do Table"},
    CaptionRow{names::window::mainWindow, names::mainWindow::trayAboutAction, W::Text, "About"},
    CaptionRow{names::window::mainWindow, names::mainWindow::aboutAction, W::Text, "About"},
    CaptionRow{names::window::mainWindow, names::mainWindow::trayQuitAction, W::Text, "Shut Down"},
    CaptionRow{names::window::mainWindow, names::mainWindow::trayCloseNoteAction, W::Text,
               "Close the reminder"},
    CaptionRow{names::window::mainWindow, names::mainWindow::trayPostponeNoteAction, W::Text,
               "Remind me again in ..."},
    CaptionRow{names::window::mainWindow, names::mainWindow::quitAction, W::Text, "Shut Down"},
    CaptionRow{names::window::mainWindow, names::mainWindow::onceButton, W::Text, "Once"},
    CaptionRow{names::window::mainWindow, names::mainWindow::everyDayButton, W::Text, "Every day"},
    CaptionRow{names::window::mainWindow, names::mainWindow::weekdaysButton, W::Text, "Days:"},
    CaptionRow{names::window::mainWindow, names::mainWindow::newTaskAction, W::Text, "New Task"},
    CaptionRow{names::window::mainWindow, names::mainWindow::fileMenu, W::Title, "File"},
    CaptionRow{names::window::mainWindow, names::mainWindow::runProgramLink, W::Text,
               "Run application ..."},
    CaptionRow{names::window::mainWindow, names::mainWindow::saveButton, W::Text, "Save F12"},
    CaptionRow{names::window::mainWindow, names::mainWindow::minimizeButton, W::Text, "Minimize"},
    CaptionRow{names::window::mainWindow, names::mainWindow::dayBoxes[0], W::Text, " Mon"},
    CaptionRow{names::window::mainWindow, names::mainWindow::dayBoxes[1], W::Text, " Tue"},
    CaptionRow{names::window::mainWindow, names::mainWindow::dayBoxes[2], W::Text, " Wed"},
    CaptionRow{names::window::mainWindow, names::mainWindow::dayBoxes[3], W::Text, " Thu"},
    CaptionRow{names::window::mainWindow, names::mainWindow::dayBoxes[4], W::Text, " Fri"},
    CaptionRow{names::window::mainWindow, names::mainWindow::dayBoxes[5], W::Text, " Sat"},
    CaptionRow{names::window::mainWindow, names::mainWindow::dayBoxes[6], W::Text, " Sun"},
    CaptionRow{names::window::mainWindow, names::mainWindow::shutdownOffButton, W::Tooltip,
               "Shut down the computer"},
    CaptionRow{names::window::mainWindow, names::mainWindow::clockPicture, W::Tooltip,
               "Clock is ticking ... :)"},
    CaptionRow{names::window::mainWindow, names::mainWindow::archiveAction, W::Text, "Archives"},
    CaptionRow{names::window::mainWindow, names::mainWindow::startDateLink, W::Tooltip,
               "Change ..."},
    CaptionRow{names::window::mainWindow, names::mainWindow::donateAction, W::Text,
               "Donate to the author"},
    CaptionRow{names::window::mainWindow, names::mainWindow::selectors[0], W::Tooltip,
               "Task No. 1"},
    CaptionRow{names::window::mainWindow, names::mainWindow::selectors[1], W::Tooltip,
               "Task No. 2"},
    CaptionRow{names::window::mainWindow, names::mainWindow::selectors[2], W::Tooltip,
               "Task No. 3"},
    CaptionRow{names::window::mainWindow, names::mainWindow::selectors[3], W::Tooltip,
               "Task No. 4"},
    CaptionRow{names::window::mainWindow, names::mainWindow::selectors[4], W::Tooltip,
               "Task No. 5"},
    CaptionRow{names::window::mainWindow, names::mainWindow::selectors[5], W::Tooltip,
               "Task No. 6"},
    CaptionRow{names::window::mainWindow, names::mainWindow::selectors[6], W::Tooltip,
               "Task No. 7"},
    CaptionRow{names::window::mainWindow, names::mainWindow::selectors[7], W::Tooltip,
               "Task No. 8"},
    CaptionRow{names::window::mainWindow, names::mainWindow::selectors[8], W::Tooltip,
               "Task No. 9"},
    CaptionRow{names::window::mainWindow, names::mainWindow::selectors[9], W::Tooltip,
               "Task No. 10"},
    CaptionRow{names::window::mainWindow, names::mainWindow::exportAction, W::Text, "Save ..."},
    CaptionRow{names::window::mainWindow, names::mainWindow::importAction, W::Text, "Open ..."},
    CaptionRow{names::window::mainWindow, names::mainWindow::deleteAllAction, W::Text,
               "Remove all Tasks"},
    CaptionRow{names::window::mainWindow, names::mainWindow::deleteButton, W::Tooltip,
               "Remove Task"},
    // The About window.
    CaptionRow{names::window::about, "", W::Title, "About"},
    CaptionRow{names::window::about, names::about::donationLink, W::Text, "Donate to the author"},
    CaptionRow{names::window::about, names::about::donationPlea, W::Text,
               "Please help me to continue by giving me a donation."},
    // The question box.
    CaptionRow{names::window::questionBox, names::questionBox::yesButton, W::Text, "Yes"},
    CaptionRow{names::window::questionBox, names::questionBox::noButton, W::Text, "No"},
    // The task table and the calendar.
    CaptionRow{names::window::taskTable, "", W::Title,
               "To do ...   Edit Task - DblClick or Enter Key"},
    CaptionRow{names::window::taskTable, names::taskTable::printAction, W::Text, "Print"},
    CaptionRow{names::window::calendar, "", W::Title,
               "Calendar   DblClick or Enter Key - choose day"},
    CaptionRow{names::window::calendar, names::calendar::instructionLabel, W::Text,
               "DblClick or Enter Key - choose day"},
    CaptionRow{names::window::calendar, names::calendar::dayHeaders[0], W::Text, "Mon"},
    CaptionRow{names::window::calendar, names::calendar::dayHeaders[1], W::Text, "Tue"},
    CaptionRow{names::window::calendar, names::calendar::dayHeaders[2], W::Text, "Wed"},
    CaptionRow{names::window::calendar, names::calendar::dayHeaders[3], W::Text, "Thu"},
    CaptionRow{names::window::calendar, names::calendar::dayHeaders[4], W::Text, "Fri"},
    CaptionRow{names::window::calendar, names::calendar::dayHeaders[5], W::Text, "Sat"},
    CaptionRow{names::window::calendar, names::calendar::dayHeaders[6], W::Text, "Sun"},
    // The options window.
    CaptionRow{names::window::options, "", W::Title, "Options"},
    CaptionRow{names::window::options, names::options::archiveTick, W::Text, " Archive Tasks"},
    CaptionRow{names::window::options, names::options::archiveButton, W::Text, "Archives"},
    CaptionRow{names::window::options, names::options::tryNoteButton, W::Text, "Check"},
    CaptionRow{names::window::options, names::options::noteSpeedLabel, W::Text,
               "Smooth opening message window:"},
    CaptionRow{names::window::options, names::options::clock24Button, W::Text,
               " 24-hour clock (e.g. 17:45)"},
    CaptionRow{names::window::options, names::options::clock12Button, W::Text,
               " 12-hour clock (e.g. 01:45)"},
    CaptionRow{names::window::options, names::options::lockTick, W::Text,
               " Block access to the console:"},
    CaptionRow{names::window::options, names::options::passwordLabel, W::Text, "Password:"},
    CaptionRow{names::window::options, names::options::repeatLabel, W::Text, "Verify:"},
    CaptionRow{names::window::options, names::options::savePasswordButton, W::Text, "Save"},
    // The lock prompt.
    CaptionRow{names::window::passwordPrompt, names::passwordPrompt::passwordLabel, W::Text,
               "Password:"},
    // The note.
    CaptionRow{names::window::note, names::note::closeButton, W::Tooltip, "Close"},
    CaptionRow{names::window::note, names::note::postponeButton, W::Tooltip,
               "Remind me again in ..."},
    CaptionRow{names::window::note, names::note::in1Hour, W::Text, "1 hrs."},
    CaptionRow{names::window::note, names::note::in3Hours, W::Text, "3 hrs."},
    CaptionRow{names::window::note, names::note::in6Hours, W::Text, "6 hrs."},
    CaptionRow{names::window::note, names::note::tomorrow, W::Text, "Tomorrow"},
};

} // namespace

// The span views Rows, which has static storage, so it stays valid for the whole run and may be
// kept. Callers cannot change the table through it, and its length is the number of rows written
// above, so a caller walking it needs no count of its own.
std::span<const CaptionRow> englishCaptions()
{
    // The array converts to a span of const rows implicitly; no copy of the table is made.
    return Rows;
}

} // namespace plumtick
