#pragma once

#include <QObject>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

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
        // The lock file cannot be made or opened, so whether another copy
        // holds it cannot be told: this start ends with a box that names it.
        LockUnusable,
    };

    // Which lock file, and why it cannot be used (an errno value).
    struct LockProblem {
        std::filesystem::path file;
        int error = 0;
    };

    // startupId: what a start that hands over passes on, so that the window
    // comes to the front (see OpenMainWindowWithStartupId); asked only then.
    static std::unique_ptr<RunningCopy> claim(const std::filesystem::path& hiveFile, Start& start,
                                              const std::function<QString()>& startupId = {},
                                              LockProblem* lockProblem = nullptr);
    ~RunningCopy() override;

    // Gives up the bus names and the lock, so that a copy started from now
    // on runs as the first; nothing more happens on a second call.
    void release();

    // What a call from a later start does: open the main window as a click on
    // the tray icon does, in front, with the X server time of the user's
    // request when the call carries one. Runs after the call has been
    // answered, so that a password prompt it brings does not keep the caller
    // waiting.
    using Open = std::function<void(std::optional<quint32> userTime)>;
    void setOpenMainWindow(Open open) { m_open = std::move(open); }

public slots:
    Q_SCRIPTABLE void OpenMainWindow();
    // The same for a start from a launcher: startupId is its startup-
    // notification id (DESKTOP_STARTUP_ID), whose "_TIME" part is the time
    // the window manager judges the request by.
    Q_SCRIPTABLE void OpenMainWindowWithStartupId(const QString& startupId);

private:
    RunningCopy() = default;
    // The start this lock allows: First, AlreadyRunning or LockUnusable.
    Start lock(const std::filesystem::path& file, LockProblem* problem);
    void open(std::optional<quint32> userTime);

    int m_lockFd = -1;
    QString m_busName;
    bool m_ownsApplicationId = false;
    Open m_open;
};

// Starts the program again, without arguments, as a process of its own that
// outlives this one. The caller has released its running copy first, or the
// new copy would hand over to this one and end. withMainWindow: the user was
// in the main window, so the new copy opens it wherever it would start in the
// tray. False when it cannot start.
bool startNewCopy(bool withMainWindow);
// Whether this copy was started by one that asked for its main window. Asked
// once: the request is not handed on to the programs this one starts.
bool startedWithMainWindow();

} // namespace plumtick
