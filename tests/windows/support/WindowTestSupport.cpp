/*
 * Support for the window tests, in three parts. The first points the process at private XDG
 * folders and the offscreen platform, and fails tests on unexpected Qt warnings. The second drives
 * timers directly and answers or intercepts modal windows by polling for the active modal widget.
 * The third is WindowRig, which builds the main window with fakes, plus helpers that write or dump
 * a slot's registry values. whenModal and ModalAnswerer share the pendingModalActions counter, so
 * only one of them handles a given modal window.
 */
#include "WindowTestSupport.h"

#include "store/Hive.h"
#include "store/RegistryError.h"
#include "store/ValueNames.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>
#include <array>
#include <cstdlib>
#include <unistd.h>

namespace plumtick::test {

namespace {

// The folder made for the whole test process, removed when it ends.
struct ProcessFolder {
    std::filesystem::path path;
    ~ProcessFolder()
    {
        std::error_code ec;
        if (!path.empty())
            std::filesystem::remove_all(path, ec);
    }
};

// Actions waiting for the next modal window; the answerer leaves that window
// to them.
int pendingModalActions = 0;

// A function-local static, so the folder record exists on first use and its folder is removed when
// static objects are destroyed at process exit.
ProcessFolder& processFolder()
{
    static ProcessFolder folder;
    return folder;
}

constexpr std::array<std::string_view, 15> SlotStems = {
    stem::Time,      stem::RepeatTime, stem::StartDate, stem::FiredDate, stem::Message,
    stem::Mode,      stem::Shutdown,   stem::Program,   stem::Monday,    stem::Tuesday,
    stem::Wednesday, stem::Thursday,   stem::Friday,    stem::Saturday,  stem::Sunday};

} // namespace

bool prepareTestEnvironment()
{
    std::string pattern =
        (std::filesystem::temp_directory_path() / "plumtick-wtest-XXXXXX").string();
    // mkdtemp makes the folder 0700, as a runtime folder must be.
    if (!mkdtemp(pattern.data()))
        std::abort();
    processFolder().path = pattern;
    const auto runtime = processFolder().path / "runtime";
    std::filesystem::create_directory(runtime);
    std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
    // These are process-wide defaults; each WindowRig later replaces the config, data and cache
    // paths with its own temporary folder, while the runtime folder stays shared.
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (processFolder().path / "config").c_str(), 1);
    setenv("XDG_DATA_HOME", (processFolder().path / "data").c_str(), 1);
    setenv("XDG_CACHE_HOME", (processFolder().path / "cache").c_str(), 1);
    // Without a platform and without a display Qt aborts.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // Returning a value lets the header run this during static initialisation, before any test or
    // QApplication exists.
    return true;
}

void failOnUnexpectedWarnings()
{
    // The anchored negative lookahead matches every message except one that is exactly one of the
    // two listed texts, so a message that merely contains one of them still fails the test.
    static const QRegularExpression unexpected(
        QStringLiteral("^(?!(?:This plugin does not support (?:propagateSizeHints|raise)\\(\\)"
                       "|QObject::connect: No such signal "
                       "QPlatformNativeInterface::systemTrayWindowChanged\\(QScreen\\*\\))$)"),
        QRegularExpression::DotMatchesEverythingOption);
    QTest::failOnWarning(unexpected);
}

void tick(QTimer* timer, int times)
{
    // Calls the slots connected to timeout immediately, without waiting for the interval or
    // running the event loop; a times of zero or less does nothing.
    for (int i = 0; i < times; ++i)
        QMetaObject::invokeMethod(timer, "timeout");
}

void whenModal(std::function<void(QWidget*)> act)
{
    // Raised at once, not when the window appears, so the answerer cannot take a modal window that
    // opens before this poll first fires.
    ++pendingModalActions;
    auto* poll = new QTimer(qApp);
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, act = std::move(act)] {
        QWidget* modal = QApplication::activeModalWidget();
        // A modal widget that is not yet visible is skipped, and the poll looks again 5 ms later.
        if (!modal || !modal->isVisible())
            return;
        // The timer is stopped before act runs, so a nested event loop inside act cannot fire it
        // again and run act a second time; deleteLater is used because the lambda is still running
        // inside the timer's own slot.
        poll->stop();
        poll->deleteLater();
        // The answerer keeps off the window while act works with it.
        act(modal);
        --pendingModalActions;
    });
    poll->start();
}

ModalAnswerer::ModalAnswerer()
{
    m_timer.setInterval(10);
    connect(&m_timer, &QTimer::timeout, this, &ModalAnswerer::poll);
    m_timer.start();
}

void ModalAnswerer::poll()
{
    // While any whenModal action is waiting or running, the answerer leaves every modal window
    // alone.
    if (pendingModalActions > 0)
        return;
    QWidget* modal = QApplication::activeModalWidget();
    if (auto* alert = qobject_cast<AlertBox*>(modal)) {
        alerts << alert->text();
        alert->accept();
    } else if (auto* question = qobject_cast<QuestionBox*>(modal)) {
        questions << question->findChild<QLabel*>(QStringLiteral("Label1"))->text();
        questionBodies
            << question->findChild<QPlainTextEdit*>(QStringLiteral("Memo1"))->toPlainText();
        lastQuestionGeometry = question->frameGeometry();
        // The queue is read front first; with answers {true, false}, the first question clicks
        // BitBtn2, the second BitBtn1, and every later one BitBtn1 because the queue is empty.
        const bool yes = !answers.empty() && answers.front();
        if (!answers.empty())
            answers.pop_front();
        question
            ->findChild<QPushButton*>(yes ? QStringLiteral("BitBtn2") : QStringLiteral("BitBtn1"))
            ->click();
    } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        errors << box->text();
        box->close();
    }
}

WindowRig::WindowRig(LocalDateTime now) : clock(now)
{
    // Each rig gets its own config, data and cache folders, so the hive and data folder it builds
    // on are new.
    qputenv("XDG_CONFIG_HOME", (folder.path() + QStringLiteral("/config")).toUtf8());
    qputenv("XDG_DATA_HOME", (folder.path() + QStringLiteral("/data")).toUtf8());
    qputenv("XDG_CACHE_HOME", (folder.path() + QStringLiteral("/cache")).toUtf8());
}

WindowRig::~WindowRig()
{
    if (main)
        main->hide();
    question.reset();
    note.reset();
    alert.reset();
    main.reset();
}

std::filesystem::path WindowRig::hiveFile() const
{
    // Built from the same folder as XDG_CONFIG_HOME, so prepareKey() and construct() use the same
    // hive file.
    return std::filesystem::path(folder.path().toStdString()) / "config" / "Plumtick" /
           "registry.db";
}

std::filesystem::path WindowRig::dataFolder() const
{
    return std::filesystem::path(folder.path().toStdString()) / "data" / "Plumtick";
}

RegKey WindowRig::prepareKey()
{
    return Hive::open(hiveFile())->openKey(std::string(MainKeyPath));
}

void WindowRig::construct()
{
    // The pause callback only counts; for example, calls with 500 and 250 leave waits at 2 and
    // waitedMs at 750. The dialog callbacks read the members when they are called, so a test can
    // change the answers after start().
    MainServices services{
        hiveFile(),
        clock,
        catalogue,
        launcher,
        powerOff,
        desktop,
        [this](int ms) {
            ++waits;
            waitedMs += ms;
        },
        [this](QWidget*, const QString&, const QString&) { return programToChoose; },
        [this](QWidget*, const QString&, const QString&) { return saveFileToChoose; },
        [this](QWidget*, const QString&, const QString&) { return openFileToChoose; }};
    services.quit = [this] { ++quits; };
    services.trayAvailable = [this] { return trayAvailable; };
    main = std::make_unique<MainWindow>(std::move(services));
}

void WindowRig::start()
{
    // The alert, note and question windows are attached before finishStartup, so start-up runs
    // with all of them in place.
    construct();
    alert = std::make_unique<AlertBox>();
    note = std::make_unique<NoteWindow>();
    // The note window's pause does nothing, so a test never waits on it.
    note->setPause([](int) {});
    question = std::make_unique<QuestionBox>();
    main->attach(alert.get(), note.get(), question.get());
    main->finishStartup();
}

void storeSlot(RegKey& key, int slot, const StoredSlot& stored)
{
    key.writeText(valueName(stem::Time, slot), stored.time);
    key.writeText(valueName(stem::StartDate, slot), stored.startDate);
    key.writeNumber(valueName(stem::Mode, slot), int(stored.mode));
    key.writeText(valueName(stem::Message, slot), stored.message);
    // Shutdown is always written as false, and no weekday flag is written.
    key.writeFlag(valueName(stem::Shutdown, slot), false);
}

QStringList slotValues(const RegKey& key, int slot)
{
    QStringList values;
    for (const auto stemName : SlotStems) {
        const std::string name = valueName(stemName, slot);
        if (!key.exists(name))
            continue;
        QString value;
        // Each value is read as text first; when that throws RegistryError it is read as a number,
        // so numeric values such as the mode show up as decimal text.
        try {
            value = QString::fromStdString(key.readText(name));
        } catch (const RegistryError&) {
            value = QString::number(key.readNumber(name));
        }
        values << QString::fromStdString(name) + QLatin1Char('=') + value;
    }
    return values;
}

} // namespace plumtick::test
