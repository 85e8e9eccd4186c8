#pragma once

#include "AboutDialog.h"
#include "AlertBox.h"
#include "CalendarWindow.h"
#include "LanguageStep.h"
#include "MainWindow.h"
#include "NoteWindow.h"
#include "OnFirstUse.h"
#include "OptionsDialog.h"
#include "PasswordPrompt.h"
#include "QuestionBox.h"
#include "TaskTableWindow.h"

#include <memory>

namespace plumtick {

class WebLinks;

// The windows know nothing of one another: each works with the context the
// main window hands out and tells by its signals what the user did. The
// functions below connect one window to the main window each; the start-up
// and the window tests use the same ones.

// A chosen day becomes the editor's start date, an unsaved change.
void connectCalendar(CalendarWindow& calendar, MainWindow& main);
// A row opened in the table shows its slot in the main window, which opens
// first when it is hidden.
void connectTaskTable(TaskTableWindow& table, MainWindow& main);
// The editor follows the clock in force, at once for the clock the window
// put in force when it was made; a clock the user chose shows the slot again;
// "Archiwum" opens the archive and "Sprawdź" the note's preview.
void connectOptions(OptionsDialog& options, MainWindow& main);
// The menu's check marks, the English layout of the editor's header, the
// slot shown again after "EN" and the end of the program after "PL".
void connectLanguageStep(LanguageStep& language, MainWindow& main);
// The main window's title, its home address and its alert box for the web
// links, and the pages its Help menu opens through them.
void connectWebLinks(WebLinks& links, MainWindow& main);
// The About window's home link follows the address captions, and its links
// open their pages.
void connectAbout(AboutDialog& about, WebLinks& links);

// Everything that lives from start-up to the end, in the order it is made.
// The task table, the options, the calendar, the About window and the lock
// prompt come in that order too, but only when first opened; their steps at
// start-up run in their place.
struct Windows {
    std::unique_ptr<MainWindow> main;
    std::unique_ptr<AlertBox> alert;
    std::unique_ptr<NoteWindow> note;
    std::unique_ptr<QuestionBox> question;
    OnFirstUse<TaskTableWindow> table;
    TaskTableWindow::Kept tableKept;
    OnFirstUse<OptionsDialog> options;
    OnFirstUse<CalendarWindow> calendar;
    OnFirstUse<AboutDialog> about;
    std::unique_ptr<LanguageStep> language;
    OnFirstUse<PasswordPrompt> prompt;
    // "PL" ended the program: a new copy starts in Polish, with the main
    // window open when it was open at the choice.
    bool startAgain = false;
    bool startAgainWithMainWindow = false;
};

// Makes the windows in their order, runs their start-up steps and connects
// them. Throws FatalStartup.
void createWindows(Windows& w, MainServices services, WebLinks& links);

} // namespace plumtick
