#pragma once

#include "engine/Ports.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

// Stand-ins for the platform's edge of the reminder engine. Each one records
// what the engine asked of it.
namespace plumtick::test {

class FakeNoteWindow final : public NoteDisplay {
public:
    bool isVisible() const override { return visible; }
    void setText(const std::string& t) override { text = t; }
    void clearText() override { text.clear(); }
    void setPostponeVisible(bool v) override { postponeVisible = v; }
    void slideIn() override
    {
        visible = true;
        ++slideIns;
    }
    void hide() override { visible = false; }
    void repaintMainWindow() override { ++repaints; }
    void announce(const std::string& t) override { announced.push_back(t); }

    bool visible = false;
    std::string text;
    std::optional<bool> postponeVisible;
    int slideIns = 0;
    int repaints = 0;
    std::vector<std::string> announced;
};

class RecordingAlerts final : public Alerts {
public:
    void showAlert(const std::string& text) override
    {
        shown.push_back(text);
        // Timer events still arrive while a modal alert waits.
        if (whileShown)
            whileShown();
    }

    std::vector<std::string> shown;
    std::function<void()> whileShown;
};

class FakeLauncher final : public Launcher {
public:
    bool start(const std::string& path) override
    {
        started.push_back(path);
        return result;
    }

    std::vector<std::string> started;
    bool result = true;
};

// Never reaches the machine: it only records the requests.
class RecordingPowerOff final : public PowerOff {
public:
    bool powerOff(const std::optional<std::string>& command) override
    {
        ++calls;
        commands.push_back(command);
        if (whenAsked)
            whenAsked();
        return result;
    }

    int calls = 0;
    // The user's command each request came with.
    std::vector<std::optional<std::string>> commands;
    bool result = true;
    // Looks at the world at the moment of the request.
    std::function<void()> whenAsked;
};

class ManualTicker final : public Ticker {
public:
    void start() override { active = true; }
    void stop() override { active = false; }
    bool isActive() const override { return active; }

    bool active = false;
};

class FakeEngineSettings final : public EngineSettings {
public:
    bool isArchivingOn() const override { return archiving; }

    bool archiving = true;
};

} // namespace plumtick::test
