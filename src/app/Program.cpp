#include "Program.h"

#include "AboutDialog.h"
#include "AlertBox.h"
#include "BringToFront.h"
#include "CalendarWindow.h"
#include "Desktop.h"
#include "ErrorGuard.h"
#include "FileDialogs.h"
#include "FreeMemory.h"
#include "LanguageStep.h"
#include "MainWindow.h"
#include "NoteWindow.h"
#include "OptionsDialog.h"
#include "PasswordPrompt.h"
#include "ProcessLauncher.h"
#include "QtTranslations.h"
#include "QuestionBox.h"
#include "RunningCopy.h"
#include "SystemPowerOff.h"
#include "TaskTableWindow.h"
#include "WebLinks.h"
#include "engine/ReminderEngine.h"
#include "language/LanguageChoice.h"
#include "platform/Clock.h"
#include "platform/InstanceKey.h"
#include "store/Hive.h"
#include "store/HivePeek.h"
#include "store/RegistryError.h"
#include "store/ValueNames.h"

#include <QMessageBox>
#include <QThread>
#include <QTimer>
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

// Calls back when its window is hidden (not when the window system only
// unmaps it).
class HiddenWatch : public QObject {
public:
    HiddenWatch(QWidget* window, std::function<void()> hidden)
        : QObject(window), m_window(window), m_hidden(std::move(hidden))
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_window && event->type() == QEvent::Hide && !event->spontaneous() &&
            !m_window->isVisible())
            m_hidden();
        return false;
    }

private:
    QWidget* m_window;
    std::function<void()> m_hidden;
};

// A window made the first time it is needed: a start that stays in the tray
// needs none of these. One made later gets what the start-up did to the
// windows that existed then.
template <class Window> class OnFirstUse {
public:
    using Make = std::function<std::unique_ptr<Window>()>;
    using Before = std::function<void(Window&)>;

    ~OnFirstUse()
    {
        if (m_window && m_watch)
            m_window->removeEventFilter(m_watch);
    }
    void setMake(Make make) { m_make = std::move(make); }
    // The window is given back when it closes, and made again at its next
    // showing; before hands what the next one takes over to its make.
    void releaseWhenClosed(Before before = [](Window&) {}) { m_before = std::move(before); }
    Window* get()
    {
        if (!m_window) {
            m_window = m_make();
            if (m_before)
                m_watch = new HiddenWatch(m_window.get(), [this] { release(); });
        }
        return m_window.get();
    }
    // The window, or nothing when it cannot be made now (its key cannot be
    // opened any more): the user is told why.
    Window* tryGet(QWidget* parent)
    {
        try {
            return get();
        } catch (const FatalStartup& problem) {
            showError(parent, problem.text);
            return nullptr;
        }
    }
    Window* made() const { return m_window.get(); }

private:
    // The window goes once the events of the moment are over: the click or
    // key that closed it may still be at work in it. Its next showing makes
    // a new one.
    void release()
    {
        m_before(*m_window);
        QObject::connect(m_window.get(), &QObject::destroyed, qApp,
                         [] { QTimer::singleShot(0, &returnWindowMemory); });
        m_window.release()->deleteLater();
        m_watch = nullptr;
    }

    Make m_make;
    Before m_before;
    std::unique_ptr<Window> m_window;
    HiddenWatch* m_watch = nullptr;
};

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
    // "PL" ended the program: a new copy starts in Polish.
    bool startAgain = false;
};

// A window made after the language step shows the captions of the language
// in force.
template <class Window>
std::unique_ptr<Window> inLanguage(std::unique_ptr<Window> window, const Catalogue& catalogue)
{
    captionsForLateControls(window.get(), &catalogue);
    return window;
}

void createWindows(Windows& w, MainServices services, WebLinks& links)
{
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

    w.table.setMake([main, &catalogue, &w] {
        auto table = inLanguage(std::make_unique<TaskTableWindow>(main), catalogue);
        table->takeOver(w.tableKept);
        return table;
    });
    w.table.releaseWhenClosed([&w](TaskTableWindow& table) { w.tableKept = table.kept(); });

    OptionsDialog::startupSteps(main, main->hive());
    w.options.setMake([main, &catalogue] {
        return inLanguage(std::make_unique<OptionsDialog>(main, main->hive()), catalogue);
    });
    w.options.releaseWhenClosed();
    QObject::connect(main, &MainWindow::optionsRequested, main, [&w] {
        if (OptionsDialog* options = w.options.tryGet(w.main.get()))
            options->exec();
    });

    w.calendar.setMake([main, &catalogue] {
        return inLanguage(std::make_unique<CalendarWindow>(main), catalogue);
    });
    w.calendar.releaseWhenClosed();
    QObject::connect(main, &MainWindow::startDateLinkClicked, main,
                     [&w] { w.calendar.get()->open(); });

    w.about.setMake([main, &catalogue, &links] {
        auto about = inLanguage(std::make_unique<AboutDialog>(catalogue, links), catalogue);
        links.attach(main, about.get());
        links.addressCaptions();
        return about;
    });
    w.about.releaseWhenClosed([main, &links](AboutDialog&) { links.attach(main, nullptr); });
    links.attach(main, nullptr);
    QObject::connect(main, &MainWindow::aboutRequested, main, [&w] {
        AboutDialog* about = w.about.get();
        about->show();
        about->raise();
        about->activateWindow();
    });
    QObject::connect(main, &MainWindow::webActionRequested, main,
                     [&links](int action) { links.webAction(action); });
    w.language = std::make_unique<LanguageStep>(
        main,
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
    if (w.language->startup(systemLanguageIsPolish()))
        OptionsDialog::countryClockStep(main,
                                        countryUsesTwelveHourClock(systemCountryCallingCode()));
    followInterfaceLanguage(catalogue.isEnglish());
    QObject::connect(main, &MainWindow::languageRequested, main, [&w](Language chosen) {
        if (chosen == Language::English) {
            w.language->chooseEnglish();
            followInterfaceLanguage(true);
        } else if (w.language->choosePolish()) {
            w.startAgain = true;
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

// The language of a start that ends before the windows exist: the stored
// choice, read without writing to the hive, else the system's language.
bool englishBeforeStartup(const std::filesystem::path& hiveFile)
{
    if (const auto stored = peekNumber(hiveFile, MainKeyPath, global::Language))
        return *stored == 2;
    return !systemLanguageIsPolish();
}

} // namespace

int runPlumtick(int argc, char** argv, bool clearPlatform)
{
    // Any argument is refused, also those Qt would take for itself.
    const bool arguments = argc > 1;
    // Qt takes the launcher's startup-notification id out of the environment
    // when it starts; a start that hands over passes it on.
    const QString launcherStartupId = qEnvironmentVariable("DESKTOP_STARTUP_ID");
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
        RunningCopy::LockProblem lockProblem;
        // Without a launcher's id the start is the user's request of this
        // moment (a command typed in a terminal, a key bound to it).
        runningCopy = RunningCopy::claim(
            hiveFile, start,
            [&launcherStartupId] {
                if (!launcherStartupId.isEmpty())
                    return launcherStartupId;
                const auto now = currentServerTime();
                return now ? QStringLiteral("plumtick-%1_TIME%2")
                                 .arg(QCoreApplication::applicationPid())
                                 .arg(*now)
                           : QString();
            },
            &lockProblem);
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
        case RunningCopy::Start::LockUnusable: {
            const bool english = englishBeforeStartup(hiveFile);
            followInterfaceLanguage(english);
            const std::string text = lockUnusableText(english, lockProblem.file, lockProblem.error);
            std::fprintf(stderr, "plumtick: %s\n", text.c_str());
            plainMessage(QString::fromStdString(text), QMessageBox::Warning);
            return 1;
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
    // For tests that wait for something not to happen: each due check's end
    // as a line on standard error, so that they count checks, not seconds.
    if (qEnvironmentVariableIsSet("PLUMTICK_REPORT_DUE_CHECKS"))
        windows.main->engine()->setDueCheckReport([count = 0](bool scanned) mutable {
            std::fprintf(stderr, "plumtick: due check %d %s\n", ++count,
                         scanned ? "done" : "passed over");
            std::fflush(stderr);
        });
    if (runningCopy)
        runningCopy->setOpenMainWindow(
            [main = windows.main.get()](std::optional<quint32> time) { main->openFromTray(time); });
    windows.main->finishStartup();
    // Once the start-up is over, what it used and freed goes back.
    QTimer::singleShot(0, &returnFreeMemory);
    const int result = QApplication::exec();
    windows.main->hide();
    // The user was told to start the program again; it does so itself, once.
    // The new copy must find neither the bus names nor the lock taken.
    if (windows.startAgain) {
        if (runningCopy)
            runningCopy->release();
        if (!startNewCopy())
            std::fputs("plumtick: the program could not start again in Polish\n", stderr);
    }
    return result;
}

} // namespace plumtick
