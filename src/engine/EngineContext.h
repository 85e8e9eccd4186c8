#pragma once

#include <filesystem>

namespace plumtick {

class Alerts;
class Catalogue;
class DateRules;
class EngineSettings;
class Launcher;
class NoteDisplay;
class PowerOff;
class RegKey;
class Ticker;

// Everything the reminder engine works with, owned elsewhere: the main key,
// the shared rules and the platform's edge.
struct EngineContext {
    RegKey& mainKey;
    const DateRules& dates;
    const Catalogue& messages;
    NoteDisplay& note;
    Alerts& alerts;
    Launcher& launcher;
    PowerOff& powerOff;
    Ticker& countdownTicker; // the one-second timer of the shutdown countdown
    const EngineSettings& settings;
    // Where Log.txt lives; empty when the user has no data folder.
    std::filesystem::path dataFolder;
};

} // namespace plumtick
