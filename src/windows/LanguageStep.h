#pragma once

#include "WindowContext.h"
#include "language/Catalogue.h"

#include <QList>
#include <QObject>
#include <functional>

class QWidget;

namespace plumtick {

// Puts the English captions of the program over the Polish ones of the
// given windows (found by their object names). Running it twice changes
// nothing more.
void applyEnglishCaptions(const QList<QWidget*>& windows);

// For a window that makes its controls only when first needed: the English
// captions go over them when English is in force by then.
void captionsForLateControls(QWidget* window, const Catalogue* catalogue);

// The language of the running program: the start-up step and the "PL" and
// "EN" menu commands. Polish captions come back only with a new start. It
// works on the context's catalogue and main key; what the main window has to
// do at each step it tells by its signals.
class LanguageStep : public QObject {
    Q_OBJECT
public:
    LanguageStep(const WindowContext& context, QList<QWidget*> windows,
                 std::function<void()> addressCaptions);
    // The windows as they are at each step: some are made only when first
    // opened.
    LanguageStep(const WindowContext& context, std::function<QList<QWidget*>()> windows,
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

signals:
    // The language in force was set, or "PL" was chosen while Polish was in
    // force: the menu's check marks follow the language.
    void languageSet();
    // The English captions went over the Polish ones: the editor's header
    // is laid out for them.
    void englishCaptionsApplied();
    // "EN" was chosen and its captions are in place: the slot on screen is
    // shown again in English.
    void englishChosen();
    // "PL" was chosen and the user told to start again: the program ends.
    void endRequested();

private:
    WindowContext m_context;
    std::function<QList<QWidget*>()> m_windows;
    std::function<void()> m_addressCaptions;
};

// Whether the system's language is Polish (LANG / LC_*).
bool systemLanguageIsPolish();
// The telephone code of the system locale's country (0 when none of those
// the program knows).
int systemCountryCallingCode();

} // namespace plumtick
