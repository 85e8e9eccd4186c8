#pragma once

#include "AlertUnit.h"
#include "AskAlertUnit.h"
#include "Desktop.h"
#include "FakeClock.h"
#include "FakePorts.h"
#include "MainUnit.h"
#include "WiadomoscUnit.h"

#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>
#include <deque>
#include <memory>

namespace plumtick::test {

// Opening files and pages, recorded instead of done.
class RecordingDesktop final : public Desktop {
public:
    bool openFile(const QString& path) override
    {
        openedFiles << path;
        return true;
    }
    bool openUrl(const QUrl& url) override
    {
        openedUrls << url.toString();
        return true;
    }
    QStringList openedFiles;
    QStringList openedUrls;
};

// Answers the program's modal boxes while a test runs: every alert box is
// recorded and closed with "OK"; every question takes the next answer of the
// queue (no when the queue is empty) and is recorded with its title line.
class ModalAnswerer : public QObject {
public:
    ModalAnswerer();
    QStringList alerts;
    QStringList questions;
    std::deque<bool> answers;

private:
    void poll();
    QTimer m_timer;
};

// The whole program of windows on a fresh hive and data folder in temporary
// folders, with the clock, launcher, power-off, desktop and dialogs faked.
class WindowRig {
public:
    explicit WindowRig(LocalDateTime now = {2026, 12, 14, 17, 44, 0});
    ~WindowRig();

    // Builds the windows in their start-up order (the hive may be prepared
    // before, through prepareKey()).
    void start();
    RegKey prepareKey();

    QTemporaryDir folder;
    FakeClock clock;
    Catalogue catalogue;
    FakeLauncher launcher;
    RecordingPowerOff powerOff;
    RecordingDesktop desktop;
    QString programToChoose;  // what the program dialog answers
    QString saveFileToChoose; // what the task-file dialogs answer
    QString openFileToChoose;
    int waits = 0; // tray-attempt pauses asked for

    std::unique_ptr<TMainForm> main;
    std::unique_ptr<TAlertForm> alert;
    std::unique_ptr<TWiadomoscForm> note;
    std::unique_ptr<TAskAlertForm> question;
    ModalAnswerer modals;

    std::filesystem::path hiveFile() const;
    std::filesystem::path dataFolder() const;
};

} // namespace plumtick::test
