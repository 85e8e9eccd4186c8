#include "Program.h"

#include "BringToFront.h"
#include "Desktop.h"
#include "ErrorGuard.h"
#include "FileDialogs.h"
#include "FreeMemory.h"
#include "ProcessLauncher.h"
#include "ProgramWindows.h"
#include "QtTranslations.h"
#include "RunningCopy.h"
#include "SystemPowerOff.h"
#include "WebLinks.h"
#include "engine/ReminderEngine.h"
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

    // Read before anything this copy starts could inherit it.
    const bool openMainWindow = startedWithMainWindow();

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
    if (openMainWindow && !windows.main->isVisible())
        windows.main->openFromTray(std::nullopt);
    // Once the start-up is over, what it used and freed goes back.
    QTimer::singleShot(0, &returnFreeMemory);
    const int result = QApplication::exec();
    windows.main->hide();
    // The user was told to start the program again; it does so itself, once.
    // The new copy must find neither the bus names nor the lock taken.
    if (windows.startAgain) {
        if (runningCopy)
            runningCopy->release();
        if (!startNewCopy(windows.startAgainWithMainWindow))
            std::fputs("plumtick: the program could not start again in Polish\n", stderr);
    }
    return result;
}

} // namespace plumtick
