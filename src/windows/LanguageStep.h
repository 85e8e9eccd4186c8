#pragma once

#include "language/Catalogue.h"

#include <QList>
#include <functional>

class QWidget;

namespace plumtick {

class MainWindow;

// Puts the English captions of the program over the Polish ones of the
// given windows (found by their object names). Running it twice changes
// nothing more.
void applyEnglishCaptions(const QList<QWidget*>& windows);

// For a window that makes its controls only when first needed: the English
// captions go over them when English is in force by then.
void captionsForLateControls(QWidget* window, const Catalogue* catalogue);

// The language of the running program: the start-up step and the "PL" and
// "EN" menu commands. Polish captions come back only with a new start.
class LanguageStep {
public:
    LanguageStep(MainWindow* mainWindow, QList<QWidget*> windows,
                 std::function<void()> addressCaptions);
    // The windows as they are at each step: some are made only when first
    // opened.
    LanguageStep(MainWindow* mainWindow, std::function<QList<QWidget*>()> windows,
                 std::function<void()> addressCaptions);

    // The caption step: 2 switches every window to English; every value
    // runs the address captions.
    void captionStep(int language);
    // At start-up: the stored choice, or the system's language while there
    // is none. Returns true when the clock should follow the country.
    bool startup(bool systemIsPolish);

    void chooseEnglish();
    // Stores Polish, tells the user to start again and ends the program.
    // True when it ended the program, which then starts again in Polish.
    bool choosePolish();

private:
    MainWindow* m_main;
    std::function<QList<QWidget*>()> m_windows;
    std::function<void()> m_addressCaptions;
};

// Whether the system's language is Polish (LANG / LC_*).
bool systemLanguageIsPolish();
// The telephone code of the system locale's country (0 when none of those
// the program knows).
int systemCountryCallingCode();

} // namespace plumtick
