#pragma once

#include <optional>
#include <string>

// What the engine needs from the world outside the core. The windows and the
// platform implement these; the core's tests fake them.
namespace plumtick {

// The note window as firing, the countdown and close handling see it.
class NoteDisplay {
public:
    virtual ~NoteDisplay() = default;
    virtual bool isVisible() const = 0;
    // Lines are separated by "\n".
    virtual void setText(const std::string& text) = 0;
    virtual void clearText() = 0;
    virtual void setPostponeVisible(bool visible) = 0;
    // Shows the note with its slide-in at the bottom-right of the work area.
    virtual void slideIn() = 0;
    // Takes the note off the screen; the close handling calls it once the
    // store has been dealt with.
    virtual void hide() = 0;
    virtual void repaintMainWindow() = 0;
    // Has a screen reader speak the text once, without changing what the
    // note shows.
    virtual void announce(const std::string& text) = 0;
};

// The alert box: every message of the program reaches the user through it.
class Alerts {
public:
    virtual ~Alerts() = default;
    virtual void showAlert(const std::string& text) = 0;
};

// Starts a program without waiting for it: no shell, no arguments.
class Launcher {
public:
    virtual ~Launcher() = default;
    // False when the process could not be started.
    virtual bool start(const std::string& path) = 0;
};

// Powers the machine off. Tests always substitute a recorder.
class PowerOff {
public:
    virtual ~PowerOff() = default;
    // The command is the user's own, as stored at this moment (nothing when
    // none is set): when given, it is the only step. False when issuing the
    // request itself failed (not when the system refused it later).
    virtual bool powerOff(const std::optional<std::string>& command) = 0;
};

// A repeating one-second timer (the countdown's timer).
class Ticker {
public:
    virtual ~Ticker() = default;
    virtual void start() = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;
};

// Settings the engine reads from the live controls of the options window.
class EngineSettings {
public:
    virtual ~EngineSettings() = default;
    virtual bool isArchivingOn() const = 0;
};

} // namespace plumtick
