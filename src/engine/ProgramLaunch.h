#pragma once

#include <string>

namespace plumtick {

class Alerts;
class Catalogue;
class Launcher;

// Starts a slot's program without waiting for it.
class ProgramLaunch {
public:
    ProgramLaunch(Launcher& launcher, Alerts& alerts, const Catalogue& messages);

    // An empty path starts nothing; a program that cannot be started is
    // reported, and whoever fired the slot goes on. True when it started.
    bool start(const std::string& path);

private:
    Launcher& m_launcher;
    Alerts& m_alerts;
    const Catalogue& m_messages;
};

} // namespace plumtick
