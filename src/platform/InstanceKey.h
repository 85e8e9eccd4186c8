#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace plumtick {

// What makes two starts the same running program: the same user and the same
// hive file. Both the session-bus name and the lock file are derived from the
// hive's path, so that a copy started with another XDG_CONFIG_HOME is a
// program of its own.

// The application id: the desktop entry, icon and session-bus name share it.
inline constexpr const char* ApplicationId = "io.github.plumtick.Plumtick";
// Where the running copy answers, and the method that opens its main window
// as a click on the tray icon does.
inline constexpr const char* InstanceObjectPath = "/io/github/plumtick/Plumtick";
inline constexpr const char* InstanceInterface = "io.github.plumtick.Plumtick";
inline constexpr const char* OpenMainWindowMethod = "OpenMainWindow";
// The same for a start that knows when the user asked for it: it carries the
// start's startup-notification id (DESKTOP_STARTUP_ID), whose "_TIME" part the
// window manager judges the request by.
inline constexpr const char* OpenMainWindowWithStartupIdMethod = "OpenMainWindowWithStartupId";

// The session-bus name owned by the copy that runs on this hive:
// "io.github.plumtick.Plumtick.Hive_" and a hash of the file's absolute,
// normalised path.
std::string instanceBusName(const std::filesystem::path& hiveFile);

// The file whose lock the running copy holds: in the runtime folder when
// there is one of the user's alone (named after the hive like the bus name),
// otherwise beside the hive.
std::filesystem::path instanceLockFile(const std::optional<std::string>& runtimeDir,
                                       const std::filesystem::path& hiveFile);

// The X server time in a startup-notification id: the digits after its last
// "_TIME"; nothing when there are none or they do not fit 32 bits.
std::optional<std::uint32_t> startupIdTime(std::string_view startupId);

// The text of the box a second start shows where the running copy cannot be
// asked to open its window.
const char* alreadyRunningText(bool english);
// The start refused because the running copy's lock file cannot be used:
// the file and why (an errno value), and what the user can do.
std::string lockUnusableText(bool english, const std::filesystem::path& lockFile, int error);

} // namespace plumtick
