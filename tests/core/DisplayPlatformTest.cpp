/*
 * Checks the start-up helpers. They pick the Qt platform plugin from the environment and tell
 * which display server a platform name needs. They also derive, from the hive's path, the bus name
 * and lock file used to keep one instance per hive, and they read the request time from a startup
 * id. Environment reads go through an EnvironmentLookup callback, so each case feeds a map instead
 * of touching the process environment.
 */
#include "platform/DisplayPlatform.h"

#include "TempDir.h"
#include "platform/InstanceKey.h"

#include <gtest/gtest.h>
#include <map>
#include <vector>

using namespace plumtick;

namespace {

// One named environment and the DisplayPlatform expected from it, compared field by field below.
struct PlatformCase {
    const char* what;
    std::map<std::string, std::string> environment;
    DisplayPlatform expected;
};

// The lambda holds the map by reference, so the map must outlive the lookup; each case's map lives
// through the call in the loop. A name missing from the map gives nullopt.
EnvironmentLookup lookupIn(const std::map<std::string, std::string>& environment)
{
    return [&environment](const std::string& name) -> std::optional<std::string> {
        const auto found = environment.find(name);
        if (found == environment.end())
            return std::nullopt;
        return found->second;
    };
}

} // namespace

// A non-empty QT_QPA_PLATFORM wins and is reported as not chosen by the program. Otherwise any
// non-empty DISPLAY gives xcb, even in a Wayland session. Without it, a Wayland socket or session
// type gives wayland with compositorPlacesNote set, and an empty environment falls back to xcb.
TEST(DisplayPlatform, TheSessionDecidesUnlessTheUserChose)
{
    const PlatformCase cases[] = {
        {"plain X11 session",
         {{"DISPLAY", ":0"}, {"XDG_SESSION_TYPE", "x11"}},
         {"xcb", true, false}},
        {"X server, no session type", {{"DISPLAY", ":0"}}, {"xcb", true, false}},
        {"Wayland with XWayland",
         {{"DISPLAY", ":0"}, {"WAYLAND_DISPLAY", "wayland-0"}, {"XDG_SESSION_TYPE", "wayland"}},
         {"xcb", true, false}},
        {"Wayland socket only, no session type",
         {{"DISPLAY", ":1"}, {"WAYLAND_DISPLAY", "wayland-0"}},
         {"xcb", true, false}},
        {"Wayland without XWayland",
         {{"WAYLAND_DISPLAY", "wayland-0"}, {"XDG_SESSION_TYPE", "wayland"}},
         {"wayland", true, true}},
        {"Wayland socket, no session type, no X",
         {{"WAYLAND_DISPLAY", "wayland-1"}},
         {"wayland", true, true}},
        {"session type Wayland, no sockets",
         {{"XDG_SESSION_TYPE", "wayland"}},
         {"wayland", true, true}},
        {"empty DISPLAY counts as none",
         {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", "wayland-0"}},
         {"wayland", true, true}},
        {"X11 session with a stray Wayland socket",
         {{"DISPLAY", ":0"}, {"WAYLAND_DISPLAY", "wayland-0"}, {"XDG_SESSION_TYPE", "x11"}},
         {"xcb", true, false}},
        {"user chose Wayland under XWayland",
         {{"DISPLAY", ":0"},
          {"WAYLAND_DISPLAY", "wayland-0"},
          {"XDG_SESSION_TYPE", "wayland"},
          {"QT_QPA_PLATFORM", "wayland"}},
         {"wayland", false, false}},
        {"user chose offscreen", {{"QT_QPA_PLATFORM", "offscreen"}}, {"offscreen", false, false}},
        {"empty QT_QPA_PLATFORM counts as unset",
         {{"QT_QPA_PLATFORM", ""}, {"WAYLAND_DISPLAY", "w"}, {"DISPLAY", ":0"}},
         {"xcb", true, false}},
        {"nothing at all", {}, {"xcb", true, false}},
    };
    for (const auto& c : cases) {
        const DisplayPlatform got = chooseDisplayPlatform(lookupIn(c.environment));
        EXPECT_EQ(got.platform, c.expected.platform) << c.what;
        EXPECT_EQ(got.chosenByProgram, c.expected.chosenByProgram) << c.what;
        EXPECT_EQ(got.compositorPlacesNote, c.expected.compositorPlacesNote) << c.what;
    }
}

// Names starting with xcb or wayland map to their server even with ':' options or the "-egl"
// suffix; a ';' list and other plugins give None.
TEST(DisplayPlatform, OnlySinglePlatformsWithAServerAreCheckedBeforeStartUp)
{
    const std::pair<const char*, DisplayServer> cases[] = {
        {"xcb", DisplayServer::X11},          {"xcb:foo=1", DisplayServer::X11},
        {"wayland", DisplayServer::Wayland},  {"wayland-egl", DisplayServer::Wayland},
        {"offscreen", DisplayServer::None},   {"minimal", DisplayServer::None},
        {"wayland;xcb", DisplayServer::None}, {"vnc:size=800x600", DisplayServer::None},
    };
    for (const auto& [platform, server] : cases)
        EXPECT_EQ(displayServerFor(platform), server) << platform;
}

// A path through "x/.." to the same file gives the same name, so the name rests on the hive path
// with such parts resolved.
TEST(InstanceKey, TheSameHiveGivesTheSameNameAndLockAnotherHiveOthers)
{
    test::TempDir dir;
    const auto hive = dir / "config" / "Plumtick" / "registry.db";
    const auto sameHive = dir / "config" / "x" / ".." / "Plumtick" / "registry.db";
    const auto otherHive = dir / "other" / "Plumtick" / "registry.db";

    const std::string name = instanceBusName(hive);
    EXPECT_EQ(name.rfind("io.github.plumtick.Plumtick.Hive_", 0), 0u) << name;
    // A bus name element: letters, digits, '_' and '-' only.
    EXPECT_EQ(name.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                     "0123456789_-."),
              std::string::npos)
        << name;
    // A bus name may hold at most 255 characters.
    EXPECT_LE(name.size(), 255u);
    EXPECT_EQ(instanceBusName(sameHive), name);
    EXPECT_NE(instanceBusName(otherHive), name);

    // With an owner-only runtime folder, the lock file lies directly in it and, like the bus name,
    // is shared by equal hive paths and differs for other hives.
    std::filesystem::create_directory(dir / "run");
    std::filesystem::permissions(dir / "run", std::filesystem::perms::owner_all);
    const std::optional<std::string> runtime = (dir / "run").string();
    EXPECT_EQ(instanceLockFile(runtime, hive).parent_path(), dir / "run");
    EXPECT_EQ(instanceLockFile(runtime, sameHive), instanceLockFile(runtime, hive));
    EXPECT_NE(instanceLockFile(runtime, otherHive), instanceLockFile(runtime, hive));
    // Without a (usable) runtime folder the lock lies beside the hive.
    for (const std::optional<std::string>& none :
         {std::optional<std::string>(), std::optional<std::string>(""),
          std::optional<std::string>("relative/run")})
        EXPECT_EQ(instanceLockFile(none, hive), dir / "config" / "Plumtick" / "plumtick.lock");
}

// The digits after the last "_TIME" are read as an unsigned 32-bit value; no digits, a trailing
// non-digit or a value above 4294967295 gives nullopt.
TEST(InstanceKey, TheStartupIdCarriesTheTimeOfTheUsersRequest)
{
    const std::vector<std::pair<std::string, std::optional<std::uint32_t>>> cases{
        {"xfce4-panel/host-1234-567_TIME8812345", 8812345u},
        // The launcher's name may hold "_TIME" too: the last one counts.
        {"my_TIMEr-2_TIME42", 42u},
        {"_TIME4294967295", 4294967295u},
        {"_TIME4294967296", std::nullopt},
        {"_TIME99999999999", std::nullopt},
        {"launcher-1234", std::nullopt},
        {"launcher_TIME", std::nullopt},
        {"launcher_TIME12x", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [id, time] : cases)
        EXPECT_EQ(startupIdTime(id), time) << id;
}
