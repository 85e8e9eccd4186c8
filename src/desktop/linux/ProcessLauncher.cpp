/*
 * Starts a program by path as a detached Qt process, passing no arguments.
 */
#include "ProcessLauncher.h"

#include <QProcess>
#include <QString>

namespace plumtick {

bool ProcessLauncher::start(const std::string& path)
{
    return QProcess::startDetached(QString::fromStdString(path), {});
}

} // namespace plumtick
