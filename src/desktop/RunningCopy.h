#pragma once

#include <QObject>
#include <filesystem>
#include <functional>
#include <memory>

namespace plumtick {

// Keeps Plumtick to one running copy per user and hive. The copy that runs
// owns a session-bus name made from its hive's path and answers a call that
// opens its main window; a later start on the same hive hands itself over
// through that call and ends. The running copy also holds a lock on a file,
// which stops a second copy where there is no session bus (or where it is
// another session's bus). Both are decided before the hive is opened, so a
// start that ends here leaves the hive as it was.
class RunningCopy : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "io.github.plumtick.Plumtick")
public:
    enum class Start {
        // This is the running copy from now on.
        First,
        // The running copy was asked to open its window; this start ends.
        HandedOver,
        // Another copy holds the lock and cannot be asked: this start ends
        // with the "already running" box.
        AlreadyRunning,
        // Another copy owns the bus name but did not answer.
        NoAnswer,
    };

    static std::unique_ptr<RunningCopy> claim(const std::filesystem::path& hiveFile, Start& start);
    ~RunningCopy() override;

    // What a call from a later start does: open the main window as a click on
    // the tray icon does. Runs after the call has been answered, so that a
    // password prompt it brings does not keep the caller waiting.
    void setOpenMainWindow(std::function<void()> open) { m_open = std::move(open); }

public slots:
    Q_SCRIPTABLE void OpenMainWindow();

private:
    RunningCopy() = default;
    bool lock(const std::filesystem::path& file);

    int m_lockFd = -1;
    QString m_busName;
    bool m_ownsApplicationId = false;
    std::function<void()> m_open;
};

} // namespace plumtick
