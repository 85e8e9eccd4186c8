#pragma once

#include <functional>
#include <optional>
#include <string>

namespace plumtick {

// Which of Qt's platforms the program runs on, decided from the session's
// environment before the application object exists.
struct DisplayPlatform {
    // The platform Qt will use ("xcb", "wayland", or what the user set).
    std::string platform;
    // The program sets it itself (the user chose none).
    bool chosenByProgram = false;
    // A native Wayland start: the compositor, not the program, places the
    // note, and the user is told so once on standard error.
    bool compositorPlacesNote = false;
};

// Reads one environment variable; nothing when it is unset.
using EnvironmentLookup = std::function<std::optional<std::string>(const std::string& name)>;

// The note has to rise at the work area's corner and stay on top, which a
// Wayland client cannot ask for: in a Wayland session with an X server at
// hand (DISPLAY) the program runs on X11. A platform the user chose
// (QT_QPA_PLATFORM) is always kept.
DisplayPlatform chooseDisplayPlatform(const EnvironmentLookup& environment);

// The process's own environment.
std::optional<std::string> processEnvironment(const std::string& name);

// The display server a single platform needs reached before start-up; None
// for a list of platforms (Qt tries each) and for those that bring their own
// screen (offscreen, minimal, vnc, ...).
enum class DisplayServer { None, X11, Wayland };
DisplayServer displayServerFor(const std::string& platform);

} // namespace plumtick
