#pragma once

#include "AlertBox.h"
#include "Desktop.h"
#include "FakeClock.h"
#include "FakePorts.h"
#include "MainWindow.h"
#include "NoteWindow.h"
#include "QuestionBox.h"

#include <QRect>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>
#include <deque>
#include <functional>
#include <memory>

class QWidget;

namespace plumtick::test {

// Gives the test process a private runtime folder, temporary config and data
// folders and the offscreen platform before the application object exists,
// so that no window test touches a real home or needs a display.
bool prepareTestEnvironment();
inline const bool testEnvironmentPrepared = prepareTestEnvironment();

// Called from each test's init(): any warning but the two that the offscreen
// platform always gives fails the test.
void failOnUnexpectedWarnings();

// Delivers one tick of a timer of the program, as if its interval had passed.
void tick(QTimer* timer, int times = 1);

// Runs act on the next modal window that opens (an alert, a question, an
// error box), from the event loop of that window. Until then a rig's
// answerer leaves modal windows alone.
void whenModal(std::function<void(QWidget*)> act);

// Opening files and pages, recorded instead of done.
class RecordingDesktop final : public Desktop {
public:
    bool openFile(const QString& path) override
    {
        openedFiles << path;
        return opens;
    }
    bool openUrl(const QUrl& url) override
    {
        openedUrls << url.toString();
        return true;
    }
    QStringList openedFiles;
    QStringList openedUrls;
    bool opens = true; // false: no application takes a file
};

// Answers the program's modal boxes while a test runs: every alert box is
// recorded and closed with "OK"; every question takes the next answer of the
// queue (no when the queue is empty) and is recorded with its title line, its
// body and where it stood; every plain error box is recorded and closed.
class ModalAnswerer : public QObject {
public:
    ModalAnswerer();
    QStringList alerts;
    QStringList questions;
    QStringList questionBodies;
    QStringList errors;
    QRect lastQuestionGeometry;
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
    // Only the main window's construction, which may throw FatalStartup.
    void construct();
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
    int waits = 0;    // tray-attempt pauses asked for
    int waitedMs = 0; // and how long they would have been
    int quits = 0;    // times the program asked its event loop to end
    // Whether the desktop has a tray to hide the main window to.
    bool trayAvailable = true;

    std::unique_ptr<MainWindow> main;
    std::unique_ptr<AlertBox> alert;
    std::unique_ptr<NoteWindow> note;
    std::unique_ptr<QuestionBox> question;
    ModalAnswerer modals;

    std::filesystem::path hiveFile() const;
    std::filesystem::path dataFolder() const;
};

// A slot as the editor would have saved it; the weekday flags are left out.
struct StoredSlot {
    std::string time = "17:45:00";
    std::string startDate = "12/14/26";
    Mode mode = Mode::Once;
    std::string message;
};
void storeSlot(RegKey& key, int slot, const StoredSlot& stored);

// Every value of the slot that exists, as "name=value", in a fixed order: a
// before-and-after picture of the slot.
QStringList slotValues(const RegKey& key, int slot);

} // namespace plumtick::test
