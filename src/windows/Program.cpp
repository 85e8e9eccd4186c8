#include "Program.h"

#include "AlertUnit.h"
#include "AskAlertUnit.h"
#include "Desktop.h"
#include "ErrorGuard.h"
#include "FileDialogs.h"
#include "MainUnit.h"
#include "ProcessLauncher.h"
#include "SystemPowerOff.h"
#include "WiadomoscUnit.h"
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

    std::unique_ptr<TMainForm> mainForm;
    try {
        mainForm = std::make_unique<TMainForm>(
            MainServices{defaultHiveFile(), clock, catalogue, launcher, powerOff, desktop,
                         [](int ms) { QThread::msleep(static_cast<unsigned long>(ms)); },
                         chooseProgramFile, chooseTaskFileToSave, chooseTaskFileToOpen});
    } catch (const FatalStartup& problem) {
        plainMessage(problem.text);
        return 1;
    } catch (const RegistryError&) {
        plainMessage(QStringLiteral("Problem ... Run15"));
        return 1;
    }
    powerOff.setCommand(storedPowerOffCommand(mainForm->mainKey()));

    TAlertForm alert;
    TWiadomoscForm note;
    TAskAlertForm question;
    note.setSmoothness(mainForm->settings().smoothness());
    mainForm->attach(&alert, &note, &question);
    mainForm->finishStartup();
    return QApplication::exec();
}

} // namespace plumtick
