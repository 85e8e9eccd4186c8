#pragma once

#include "engine/Ports.h"

#include <QStringList>

namespace plumtick {

// Powers the machine off in two steps: the power-off command (a setting,
// run without a shell), then logind over the system bus. Only a step that
// cannot even be issued counts as a failure; a refusal by the system is not
// reported.
class SystemPowerOff final : public PowerOff {
public:
    static constexpr const char* DefaultCommand = "systemctl poweroff";

    explicit SystemPowerOff(QString command = QString::fromLatin1(DefaultCommand))
        : m_command(std::move(command))
    {
    }

    void setCommand(QString command) { m_command = std::move(command); }
    const QString& command() const { return m_command; }

    bool powerOff() override;

private:
    QString m_command;
};

} // namespace plumtick
