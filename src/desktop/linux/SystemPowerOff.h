#pragma once

#include "engine/Ports.h"

namespace plumtick {

// Powers the machine off with one step. The user's power-off command (a
// setting, run without a shell), when one is given, is the only step: it may
// replace or soften the power-off. Without it, logind is asked over the system
// bus, and "systemctl poweroff" is run only when that request cannot be sent.
// Only a step that cannot even be issued counts as a failure; a refusal by the
// system is not reported.
class SystemPowerOff final : public PowerOff {
public:
    static constexpr const char* FallbackCommand = "systemctl poweroff";

    bool powerOff(const std::optional<std::string>& command) override;
};

} // namespace plumtick
