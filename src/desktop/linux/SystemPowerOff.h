#pragma once

#include "engine/Ports.h"

#include <QString>
#include <optional>

namespace plumtick {

// Powers the machine off with one step. The user's power-off command (a
// setting, run without a shell), when there is one, is the only step: it may
// replace or soften the power-off. Without it, logind is asked over the system
// bus, and "systemctl poweroff" is run only when that request cannot be sent.
// Only a step that cannot even be issued counts as a failure; a refusal by the
// system is not reported.
class SystemPowerOff final : public PowerOff {
public:
    static constexpr const char* FallbackCommand = "systemctl poweroff";

    explicit SystemPowerOff(std::optional<QString> command = std::nullopt)
        : m_command(std::move(command))
    {
    }

    void setCommand(std::optional<QString> command) { m_command = std::move(command); }
    const std::optional<QString>& command() const { return m_command; }

    bool powerOff() override;

private:
    std::optional<QString> m_command;
};

} // namespace plumtick
