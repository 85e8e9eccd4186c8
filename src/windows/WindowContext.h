#pragma once

#include "language/Messages.h"

#include <QString>
#include <functional>
#include <memory>

class QWidget;

namespace plumtick {

class Catalogue;
class DateRules;
class Hive;
class ProgramSettings;
class RegKey;

// What a window of the program works with besides its own controls: the
// hive and its main key, the date rules, the catalogue, the settings, and a
// way to tell the user something. The start-up hands it to each window; a
// window tells what the user did by its signals, never by calling another
// window.
struct WindowContext {
    std::shared_ptr<Hive> hive;
    RegKey& mainKey;
    const DateRules& dates;
    Catalogue& catalogue;
    ProgramSettings& settings;
    // Shows a message of the catalogue, or a text, in the alert box.
    std::function<void(Message)> alert;
    std::function<void(const QString&)> alertText;
    // The window the dialogs are modal to and open over.
    QWidget* mainWindow = nullptr;
};

} // namespace plumtick
