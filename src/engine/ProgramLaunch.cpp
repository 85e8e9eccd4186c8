/*
 * Starts a program through the launcher and, when it fails to start, raises the catalogue's
 * cannot-run message as an alert before returning false.
 */
#include "engine/ProgramLaunch.h"

#include "engine/Ports.h"
#include "language/Catalogue.h"

namespace plumtick {

ProgramLaunch::ProgramLaunch(Launcher& launcher, Alerts& alerts, const Catalogue& messages)
    : m_launcher(launcher), m_alerts(alerts), m_messages(messages)
{
}

bool ProgramLaunch::start(const std::string& path)
{
    if (path.empty())
        return false;
    if (m_launcher.start(path))
        return true;
    m_alerts.showAlert(m_messages(Message::CannotRunProgram));
    return false;
}

} // namespace plumtick
