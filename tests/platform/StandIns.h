#pragma once

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QThread>
#include <csignal>
#include <sys/prctl.h>
#include <sys/wait.h>

namespace plumtick::test {

// Writes a file with the given content and permissions.
inline bool writeFile(const QString& path, const QByteArray& content,
                      QFileDevice::Permissions permissions)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    if (file.write(content) != content.size())
        return false;
    file.close();
    return file.setPermissions(permissions);
}

inline constexpr QFileDevice::Permissions Runnable =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
inline constexpr QFileDevice::Permissions NotRunnable =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// A shell script that appends one line to marker each time it runs: its
// arguments, or "(none)" when it got none.
inline QByteArray markerScript(const QString& marker)
{
    return "#!/bin/sh\n"
           "if [ $# -eq 0 ]; then echo '(none)'; else echo \"$*\"; fi >>'" +
           QFile::encodeName(marker) + "'\n";
}

inline QStringList markerLines(const QString& marker)
{
    QFile file(marker);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Puts stand-ins for the machine's own power-off tools first on PATH, so that
// a command looked up by name can never reach the real ones. Each stand-in
// appends to marker.
inline bool shieldPowerTools(const QString& folder, const QString& marker)
{
    if (!QDir().mkpath(folder))
        return false;
    for (const char* tool : {"systemctl", "shutdown", "poweroff", "halt", "reboot", "loginctl"}) {
        if (!writeFile(folder + QLatin1Char('/') + QLatin1String(tool), markerScript(marker),
                       Runnable))
            return false;
    }
    qputenv("PATH", QFile::encodeName(folder) + ':' + qgetenv("PATH"));
    return true;
}

// Detached processes pass to the nearest subreaper when their starter exits.
// With the test process as subreaper, what the code under test started is
// ended and waited for here, also on machines whose first process does not
// reap orphans.
inline bool becomeSubreaper()
{
    return prctl(PR_SET_CHILD_SUBREAPER, 1) == 0;
}

inline QList<pid_t> childProcesses()
{
    QList<pid_t> pids;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile file(tasks.filePath(task + QStringLiteral("/children")));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray& pid : file.readAll().split(' ')) {
            if (!pid.trimmed().isEmpty())
                pids << pid.trimmed().toInt();
        }
    }
    return pids;
}

// Reaps every child; those still running after the grace time are killed.
// Call it when no child that another owner waits for (QProcess) is left.
inline bool reapChildren(int graceMs)
{
    QDeadlineTimer grace(graceMs);
    QDeadlineTimer limit(graceMs + 30000);
    for (;;) {
        const QList<pid_t> pids = childProcesses();
        if (pids.isEmpty())
            return true;
        for (pid_t pid : pids) {
            if (grace.hasExpired())
                kill(pid, SIGKILL);
            waitpid(pid, nullptr, WNOHANG);
        }
        if (limit.hasExpired())
            return false;
        QThread::msleep(50);
    }
}

} // namespace plumtick::test
