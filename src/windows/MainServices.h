#pragma once

#include <QString>
#include <filesystem>
#include <functional>

class QWidget;

namespace plumtick {

class Catalogue;
class Clock;
class DateRules;
class Desktop;
class Launcher;
class PowerOff;
class RegKey;

// What the main window works with, made by the program's entry point (or a
// test) before the window.
struct MainServices {
    std::filesystem::path hiveFile;
    const Clock& clock;
    Catalogue& catalogue;
    Launcher& launcher;
    PowerOff& powerOff;
    Desktop& desktop;
    // The pause before each attempt to add the tray icon.
    std::function<void(int ms)> wait;
    // The program file dialog, its filter as the catalogue gives it; empty
    // when the user cancels.
    std::function<QString(QWidget* parent, const QString& title, const QString& filter)>
        chooseProgram;
    // The task file dialogs; empty when the user cancels.
    std::function<QString(QWidget* parent, const QString& title, const QString& name)>
        chooseSaveFile;
    std::function<QString(QWidget* parent, const QString& title, const QString& name)>
        chooseOpenFile;
    // Ends the program's event loop after "Zakończ" was answered yes or "PL"
    // was chosen; empty means the application's own exit.
    std::function<void()> quit = {};
    // The start-up donation rule and install counter; nothing when empty.
    std::function<void(RegKey&, const DateRules&)> startupNet = {};
    // Whether the desktop has a tray to hide the window to; empty means
    // asking Qt.
    std::function<bool()> trayAvailable = {};
};

} // namespace plumtick
