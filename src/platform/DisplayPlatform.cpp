/*
 * Decides the Qt platform from environment variables read through a lookup function, so a caller
 * can supply any environment, and maps a platform string to the display server it needs reached.
 */
#include "platform/DisplayPlatform.h"

#include <cstdlib>

namespace plumtick {

namespace {

std::string setOrEmpty(const EnvironmentLookup& environment, const char* name)
{
    return environment(name).value_or(std::string());
}

} // namespace

DisplayPlatform chooseDisplayPlatform(const EnvironmentLookup& environment)
{
    const std::string chosen = setOrEmpty(environment, "QT_QPA_PLATFORM");
    if (!chosen.empty()) {
        // "wayland;xcb" means the first one that starts; the note's place is
        // then decided after start-up, so nothing is said here.
        return {chosen, false, false};
    }
    const std::string session = setOrEmpty(environment, "XDG_SESSION_TYPE");
    const bool waylandDisplay = !setOrEmpty(environment, "WAYLAND_DISPLAY").empty();
    // XDG_SESSION_TYPE decides when it says wayland or x11; WAYLAND_DISPLAY counts only when the
    // session type says neither.
    const bool wayland = session == "wayland" || (session != "x11" && waylandDisplay);
    const bool xDisplay = !setOrEmpty(environment, "DISPLAY").empty();
    // Native Wayland is chosen only when no DISPLAY is set; every other case, including no
    // graphical session at all, yields xcb.
    if (wayland && !xDisplay)
        return {"wayland", true, true};
    return {"xcb", true, false};
}

std::optional<std::string> processEnvironment(const std::string& name)
{
    if (const char* value = std::getenv(name.c_str()))
        return std::string(value);
    return std::nullopt;
}

DisplayServer displayServerFor(const std::string& platform)
{
    if (platform.find(';') != std::string::npos)
        return DisplayServer::None;
    // Options after a colon are dropped, so "xcb:foo" maps to X11, and any name starting with
    // "wayland", such as "wayland-egl", to Wayland.
    const std::string name = platform.substr(0, platform.find(':'));
    if (name == "xcb")
        return DisplayServer::X11;
    if (name.rfind("wayland", 0) == 0)
        return DisplayServer::Wayland;
    return DisplayServer::None;
}

} // namespace plumtick
