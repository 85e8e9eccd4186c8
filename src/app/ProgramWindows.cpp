/*
 * Builds the program's windows and connects their signals to the main window. The main window,
 * alert box, note and question box are made at once. The task table, options, calendar, about box
 * and password prompt only get make functions through OnFirstUse, and each is built and connected
 * the first time it is asked for. Order matters: the options start-up steps and the stored clock
 * format come before the language step, and the language step before the country clock step. The
 * language step's window list takes in only the late windows already made.
 */
#include "ProgramWindows.h"

#include "QtTranslations.h"
#include "SlotEditorPanel.h"
#include "WebLinks.h"
#include "engine/ReminderEngine.h"
#include "language/LanguageChoice.h"

namespace plumtick {

void connectCalendar(CalendarWindow& calendar, MainWindow& main)
{
    // A chosen day goes into the editor's start date, and the slot is then marked changed.
    QObject::connect(&calendar, &CalendarWindow::dayChosen, &main,
                     [&main](const std::string& dateText) {
                         main.editor().setStartDate(dateText);
                         main.editor().markChanged();
                     });
}

void connectTaskTable(TaskTableWindow& table, MainWindow& main)
{
    // A slot chosen in the table brings up a hidden main window before that slot is selected in
    // the editor.
    QObject::connect(&table, &TaskTableWindow::slotChosen, &main, [&main](int slot) {
        if (!main.isVisible())
            main.show();
        main.editor().selectSlot(slot);
    });
}

void connectOptions(OptionsDialog& options, MainWindow& main)
{
    QObject::connect(&options, &OptionsDialog::clockFormatChanged, &main,
                     &MainWindow::applyClockFormat);
    QObject::connect(&options, &OptionsDialog::clockChosen, &main,
                     [&main] { main.editor().loadSlot(); });
    QObject::connect(&options, &OptionsDialog::archiveRequested, &main, &MainWindow::openArchive);
    QObject::connect(&options, &OptionsDialog::previewRequested, &main, [&main] {
        if (main.engine())
            main.engine()->showPreview();
    });
    // Made, the window put the stored clock in force.
    main.applyClockFormat();
}

void connectLanguageStep(LanguageStep& language, MainWindow& main)
{
    QObject::connect(&language, &LanguageStep::languageSet, &main, &MainWindow::followLanguage);
    QObject::connect(&language, &LanguageStep::englishCaptionsApplied, &main,
                     &MainWindow::applyEnglishLayout);
    QObject::connect(&language, &LanguageStep::englishChosen, &main,
                     [&main] { main.editor().loadSlot(); });
    QObject::connect(&language, &LanguageStep::endRequested, &main, &MainWindow::endProgram);
}

void connectWebLinks(WebLinks& links, MainWindow& main)
{
    // The main window gets the home address through the callback, and the links use the main
    // window's alert text.
    links.attachMainWindow(
        &main, [&main](const QString& address) { main.setHomeAddress(address); },
        main.context().alertText);
    QObject::connect(&main, &MainWindow::webActionRequested, &main,
                     [&links](int action) { links.webAction(action); });
}

void connectAbout(AboutDialog& about, WebLinks& links)
{
    links.attachAbout(&about);
    QObject::connect(&about, &AboutDialog::webActionRequested, &about,
                     [&links](int action) { links.webAction(action); });
}

namespace {

// A window made after the language step shows the captions of the language
// in force.
template <class Window>
std::unique_ptr<Window> inLanguage(std::unique_ptr<Window> window, const Catalogue& catalogue)
{
    captionsForLateControls(window.get(), &catalogue);
    return window;
}

} // namespace

void createWindows(Windows& w, MainServices services, WebLinks& links)
{
    // Set before the services are moved into the main window, so that it gets this callback with
    // the rest of them.
    services.startupNet = [&links](RegKey& key, const DateRules& dates) {
        links.startupRules(key, dates);
    };
    w.main = std::make_unique<MainWindow>(std::move(services));
    MainWindow* main = w.main.get();
    Catalogue& catalogue = main->catalogue();
    w.alert = std::make_unique<AlertBox>();
    w.note = std::make_unique<NoteWindow>();
    w.question = std::make_unique<QuestionBox>();
    main->attach(w.alert.get(), w.note.get(), w.question.get());

    // Each new table takes over what the last closed one kept, stored in w.tableKept by the
    // release callback below.
    w.table.setMake([main, &catalogue, &w] {
        auto table = std::make_unique<TaskTableWindow>(main->context());
        connectTaskTable(*table, *main);
        table = inLanguage(std::move(table), catalogue);
        table->takeOver(w.tableKept);
        return table;
    });
    w.table.releaseWhenClosed([&w](TaskTableWindow& table) { w.tableKept = table.kept(); });

    // The options start-up steps run on the hive and settings before any options dialog exists.
    // The clock format is applied right after, so the main window shows the stored clock from the
    // start.
    OptionsDialog::startupSteps(main->hive(), main->settings(), catalogue);
    main->applyClockFormat();
    w.options.setMake([main, &catalogue] {
        auto options = std::make_unique<OptionsDialog>(main->context());
        connectOptions(*options, *main);
        return inLanguage(std::move(options), catalogue);
    });
    // With the default no-op callback, a closed options dialog is still released and made again at
    // its next use, with nothing carried over.
    w.options.releaseWhenClosed();
    QObject::connect(main, &MainWindow::optionsRequested, main, [&w] {
        // tryGet has already shown the error when it returns null, and exec is then skipped.
        if (OptionsDialog* options = w.options.tryGet(w.main.get()))
            options->exec();
    });

    w.calendar.setMake([main, &catalogue] {
        auto calendar = std::make_unique<CalendarWindow>(main->context());
        connectCalendar(*calendar, *main);
        return inLanguage(std::move(calendar), catalogue);
    });
    w.calendar.releaseWhenClosed();
    QObject::connect(main, &MainWindow::startDateLinkClicked, main,
                     [&w] { w.calendar.get()->open(); });

    w.about.setMake([&catalogue, &links] {
        auto about = inLanguage(std::make_unique<AboutDialog>(catalogue), catalogue);
        connectAbout(*about, links);
        links.addressCaptions();
        return about;
    });
    // When the about box is released, the links are detached so they no longer point at it.
    w.about.releaseWhenClosed([&links](AboutDialog&) { links.attachAbout(nullptr); });
    connectWebLinks(links, *main);
    QObject::connect(main, &MainWindow::aboutRequested, main, [&w] {
        AboutDialog* about = w.about.get();
        about->show();
        about->raise();
        about->activateWindow();
    });
    // The list function runs each time the language step needs it. It returns the four windows
    // made at once plus any late ones made so far; late windows made afterwards get their captions
    // through inLanguage.
    w.language = std::make_unique<LanguageStep>(
        main->context(),
        [&w] {
            QList<QWidget*> windows{w.main.get(), w.alert.get(), w.note.get(), w.question.get()};
            for (QWidget* later : std::initializer_list<QWidget*>{w.table.made(), w.options.made(),
                                                                  w.calendar.made(), w.about.made(),
                                                                  w.prompt.made()})
                if (later)
                    windows << later;
            return windows;
        },
        [&links] { links.addressCaptions(); });
    connectLanguageStep(*w.language, *main);
    // Only when the language step's start-up returns true is the clock chosen from the system's
    // country calling code. The main window reapplies it only if countryClockStep reports a
    // change.
    if (w.language->startup(systemLanguageIsPolish())) {
        const bool twelveHour = countryUsesTwelveHourClock(systemCountryCallingCode());
        if (OptionsDialog::countryClockStep(catalogue, twelveHour))
            main->applyClockFormat();
    }
    // Qt's own translated texts follow the catalogue's language.
    followInterfaceLanguage(catalogue.isEnglish());
    QObject::connect(main, &MainWindow::languageRequested, main, [&w, main](Language chosen) {
        // English applies at once. Polish, when choosePolish accepts it, only sets startAgain, and
        // runPlumtick starts a new copy after the event loop ends. That copy opens its main window
        // if it was visible now.
        if (chosen == Language::English) {
            w.language->chooseEnglish();
            followInterfaceLanguage(true);
        } else {
            const bool open = main->isVisible();
            if (w.language->choosePolish()) {
                w.startAgain = true;
                w.startAgainWithMainWindow = open;
            }
        }
    });

    w.prompt.setMake([main, &catalogue] {
        auto prompt = inLanguage(std::make_unique<PasswordPrompt>(main->hive()), catalogue);
        prompt->setMainWindow(main);
        prompt->setWrongPasswordAlert([main] { main->showAlert(Message::WrongPassword); });
        return prompt;
    });
    // A lock that cannot be checked keeps the windows closed.
    const auto lockCheck = [&w] {
        PasswordPrompt* prompt = w.prompt.tryGet(w.main.get());
        return prompt && prompt->lockCheck();
    };
    main->setLockCheck(lockCheck);
    // The tray's way to the table goes through the console lock; the main
    // window's own ("Zadania F7", F7) does not.
    QObject::connect(main, &MainWindow::taskTableRequested, main,
                     [&w, main, lockCheck](bool fromTray) {
                         // Visibility is read before the lock check; a table is centred over the
                         // main window only if that window was already showing.
                         const bool overMain = main->isVisible();
                         if (fromTray && !lockCheck())
                             return;
                         TaskTableWindow* table = w.table.get();
                         if (overMain)
                             table->setCentreOver(main);
                         table->show();
                         table->raise();
                         table->activateWindow();
                     });
}

} // namespace plumtick
