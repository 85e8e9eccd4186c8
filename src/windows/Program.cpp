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
#include "QtTranslations.h"
#include "RunningCopy.h"
#include "SystemPowerOff.h"
#include "TabelaZadanUnit.h"
#include "WebLinks.h"
#include "WiadomoscUnit.h"
#include "language/LanguageChoice.h"
#include "platform/Clock.h"
#include "platform/InstanceKey.h"
#include "store/Hive.h"
#include "store/HivePeek.h"
#include "store/RegistryError.h"
#include "store/ValueNames.h"

#include <QMessageBox>
#include <QThread>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>

namespace plumtick {

namespace {

void plainMessage(const QString& text, QMessageBox::Icon icon = QMessageBox::NoIcon)
{
    QMessageBox box(icon, QStringLiteral("Plumtick"), text);
    box.exec();
}

} // namespace

void reportStartupProblem(const FatalStartup& problem)
{
    QString line = problem.text;
    if (!problem.detail.isEmpty())
        line += QStringLiteral(": ") + problem.detail;
    std::cerr << "plumtick: " << line.toStdString() << std::endl;
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Plumtick"), problem.text);
    box.setDetailedText(problem.detail);
    box.exec();
}

namespace {

// The user's own power-off command; an empty or unreadable setting counts as
// none.
std::optional<QString> storedPowerOffCommand(RegKey& key)
{
    try {
        const std::string command = key.readText(global::PolecenieWylaczenia);
        if (!command.empty())
            return QString::fromStdString(command);
    } catch (const RegistryError&) {
    }
    return std::nullopt;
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
    followInterfaceLanguage(main->catalogue().isEnglish());
    QObject::connect(main, &TMainForm::languageRequested, main,
                     [language = w.language.get()](Language chosen) {
                         if (chosen == Language::English) {
                             language->chooseEnglish();
                             followInterfaceLanguage(true);
                         } else {
                             language->choosePolish();
                         }
                     });

    w.prompt = std::make_unique<THForm>(main->hive());
    w.prompt->setMainWindow(main);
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

// The language of a start that ends before the windows exist: the stored
// choice, read without writing to the hive, else the system's language.
bool englishBeforeStartup(const std::filesystem::path& hiveFile)
{
    if (const auto stored = peekNumber(hiveFile, MainKeyPath, global::Jezyk))
        return *stored == 2;
    return !systemLanguageIsPolish();
}

} // namespace

int runPlumtick(int argc, char** argv, bool clearPlatform)
{
    // Any argument is refused, also those Qt would take for itself.
    const bool arguments = argc > 1;
    GuardedApplication app(argc, argv);
    if (clearPlatform)
        unsetenv("QT_QPA_PLATFORM");
    QApplication::setApplicationName(QStringLiteral("Plumtick"));
    QGuiApplication::setDesktopFileName(QString::fromLatin1(ApplicationId));
    // Hiding the main window leaves the program running in the tray.
    QApplication::setQuitOnLastWindowClosed(false);

    // A task file handed over by a file manager is not opened from here.
    if (arguments) {
        plainMessage(QStringLiteral("Please use the Open function (File menu)."),
                     QMessageBox::Information);
        return 0;
    }

    // One copy per user and hive, decided before the hive is opened. A hive
    // path that cannot be made is reported by the start-up below.
    std::unique_ptr<RunningCopy> runningCopy;
    std::filesystem::path hiveFile;
    try {
        hiveFile = defaultHiveFile();
    } catch (const RegistryError&) {
    }
    if (!hiveFile.empty()) {
        RunningCopy::Start start = RunningCopy::Start::First;
        runningCopy = RunningCopy::claim(hiveFile, start);
        switch (start) {
        case RunningCopy::Start::First:
            break;
        case RunningCopy::Start::HandedOver:
            return 0;
        case RunningCopy::Start::AlreadyRunning: {
            const bool english = englishBeforeStartup(hiveFile);
            followInterfaceLanguage(english);
            plainMessage(QString::fromUtf8(alreadyRunningText(english)), QMessageBox::Information);
            return 0;
        }
        case RunningCopy::Start::NoAnswer:
            std::fputs("plumtick: a running copy owns the session bus name but does not answer\n",
                       stderr);
            return 1;
        }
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
        reportStartupProblem(problem);
        return 1;
    } catch (const std::exception& error) {
        // A stored value of the wrong type while the windows are being built.
        showError(nullptr, QString::fromUtf8(error.what()));
        return 1;
    }
    powerOff.setCommand(storedPowerOffCommand(windows.main->mainKey()));
    if (runningCopy)
        runningCopy->setOpenMainWindow([main = windows.main.get()] { main->openFromTray(); });
    windows.main->finishStartup();
    const int result = QApplication::exec();
    windows.main->hide();
    return result;
}

} // namespace plumtick
