#include "Program.h"

#include "AboutUnit.h"
#include "AlertUnit.h"
#include "AskAlertUnit.h"
#include "Desktop.h"
#include "ErrorGuard.h"
#include "FileDialogs.h"
#include "KalendarzUnit.h"
#include "LanguageStep.h"
#include "MainUnit.h"
#include "OptionsUnit.h"
#include "PodajHasloUnit.h"
#include "ProcessLauncher.h"
#include "SystemPowerOff.h"
#include "TabelaZadanUnit.h"
#include "WebLinks.h"
#include "WiadomoscUnit.h"
#include "language/LanguageChoice.h"
#include "platform/Clock.h"
#include "store/Hive.h"
#include "store/RegistryError.h"
#include "store/ValueNames.h"

#include <QMessageBox>
#include <QThread>

namespace plumtick {

namespace {

void plainMessage(const QString& text, QMessageBox::Icon icon = QMessageBox::NoIcon)
{
    QMessageBox box(icon, QStringLiteral("Plumtick"), text);
    box.exec();
}

QString storedPowerOffCommand(RegKey& key)
{
    try {
        const std::string command = key.readText(global::PolecenieWylaczenia);
        if (!command.empty())
            return QString::fromStdString(command);
    } catch (const RegistryError&) {
    }
    return QString::fromLatin1(SystemPowerOff::DefaultCommand);
}

// Everything that lives from start-up to the end, in the order it is made.
struct Windows {
    std::unique_ptr<TMainForm> main;
    std::unique_ptr<TAlertForm> alert;
    std::unique_ptr<TWiadomoscForm> note;
    std::unique_ptr<TAskAlertForm> question;
    std::unique_ptr<TTabelaForm> table;
    std::unique_ptr<TOptionsForm> options;
    std::unique_ptr<TCalendarForm> calendar;
    std::unique_ptr<TAboutForm> about;
    std::unique_ptr<LanguageStep> language;
    std::unique_ptr<THForm> prompt;
};

void createWindows(Windows& w, MainServices services, WebLinks& links)
{
    services.startupNet = [&links](RegKey& key, const DateRules& dates) {
        links.startupRules(key, dates);
    };
    w.main = std::make_unique<TMainForm>(std::move(services));
    TMainForm* main = w.main.get();
    w.alert = std::make_unique<TAlertForm>();
    w.note = std::make_unique<TWiadomoscForm>();
    w.question = std::make_unique<TAskAlertForm>();
    main->attach(w.alert.get(), w.note.get(), w.question.get());

    w.table = std::make_unique<TTabelaForm>(main);

    w.options = std::make_unique<TOptionsForm>(main, main->hive());
    QObject::connect(main, &TMainForm::optionsRequested, w.options.get(),
                     [options = w.options.get()] { options->exec(); });

    w.calendar = std::make_unique<TCalendarForm>(main);
    QObject::connect(main, &TMainForm::startDateLinkClicked, w.calendar.get(),
                     &TCalendarForm::open);

    // The About window's construction runs the language step, when every
    // window it changes exists.
    w.about = std::make_unique<TAboutForm>(main->catalogue(), links);
    links.attach(main, w.about.get());
    QObject::connect(main, &TMainForm::aboutRequested, w.about.get(), [about = w.about.get()] {
        about->show();
        about->raise();
        about->activateWindow();
    });
    QObject::connect(main, &TMainForm::webActionRequested, main,
                     [&links](int action) { links.webAction(action); });
    w.language = std::make_unique<LanguageStep>(
        main,
        QList<QWidget*>{main, w.alert.get(), w.note.get(), w.question.get(), w.table.get(),
                        w.options.get(), w.calendar.get(), w.about.get()},
        [&links] { links.addressCaptions(); });
    if (w.language->startup(systemLanguageIsPolish()))
        w.options->applyCountryClock(countryUsesTwelveHourClock(systemCountryCallingCode()));
    QObject::connect(main, &TMainForm::languageRequested, main,
                     [language = w.language.get()](Language chosen) {
                         if (chosen == Language::English)
                             language->chooseEnglish();
                         else
                             language->choosePolish();
                     });

    w.prompt = std::make_unique<THForm>(main->hive());
    main->setLockCheck([prompt = w.prompt.get()] { return prompt->lockCheck(); });
    // The tray's way to the table goes through the console lock; the main
    // window's own ("Zadania F7", F7) does not.
    QObject::connect(main, &TMainForm::taskTableRequested, w.table.get(),
                     [main, table = w.table.get(), prompt = w.prompt.get()](bool fromTray) {
                         if (main->isVisible())
                             table->setCentreOver(main);
                         if (fromTray && !prompt->lockCheck())
                             return;
                         table->show();
                         table->raise();
                         table->activateWindow();
                     });
}

} // namespace

int runPlumtick(int argc, char** argv)
{
    GuardedApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Plumtick"));
    // Hiding the main window leaves the program running in the tray.
    QApplication::setQuitOnLastWindowClosed(false);

    // A task file handed over by a file manager is not opened from here.
    if (argc > 1) {
        plainMessage(QStringLiteral("Please use the Open function (File menu)."),
                     QMessageBox::Information);
        return 0;
    }

    SystemClock clock;
    Catalogue catalogue;
    ProcessLauncher launcher;
    SystemPowerOff powerOff;
    SystemDesktop desktop;

    WebLinks links(catalogue, desktop);
    Windows windows;
    try {
        createWindows(windows,
                      MainServices{defaultHiveFile(), clock, catalogue, launcher, powerOff, desktop,
                                   [](int ms) { QThread::msleep(static_cast<unsigned long>(ms)); },
                                   chooseProgramFile, chooseTaskFileToSave, chooseTaskFileToOpen},
                      links);
    } catch (const FatalStartup& problem) {
        plainMessage(problem.text);
        return 1;
    } catch (const std::exception& error) {
        // A stored value of the wrong type while the windows are being built.
        showError(nullptr, QString::fromUtf8(error.what()));
        return 1;
    }
    powerOff.setCommand(storedPowerOffCommand(windows.main->mainKey()));
    windows.main->finishStartup();
    const int result = QApplication::exec();
    windows.main->hide();
    return result;
}

} // namespace plumtick
