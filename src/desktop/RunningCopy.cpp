#include "RunningCopy.h"

#include "platform/DisplayPlatform.h"
#include "platform/InstanceKey.h"
#include "platform/InstanceLock.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QProcess>
#include <QTimer>
#include <unistd.h>

namespace plumtick {

namespace {

const QString ObjectPath = QString::fromLatin1(InstanceObjectPath);

// How a copy that ends tells the copy it starts to open its main window.
constexpr char OpenMainWindowVariable[] = "PLUMTICK_OPEN_MAIN_WINDOW";

// A busy running copy (its start-up, a modal box) answers a little late; one
// that has not answered by then is stuck.
constexpr int CallTimeoutMs = 20000;

} // namespace

std::unique_ptr<RunningCopy> RunningCopy::claim(const std::filesystem::path& hiveFile, Start& start,
                                                const std::function<QString()>& startupId,
                                                LockProblem* lockProblem)
{
    std::unique_ptr<RunningCopy> copy(new RunningCopy);
    const auto lockFile = instanceLockFile(processEnvironment("XDG_RUNTIME_DIR"), hiveFile);

    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        start = copy->lock(lockFile, lockProblem);
        return start == Start::First ? std::move(copy) : nullptr;
    }

    // The object is there before the name, so that a start racing this one
    // never finds the name without anyone answering behind it.
    const QString name = QString::fromStdString(instanceBusName(hiveFile));
    bus.registerObject(ObjectPath, copy.get(), QDBusConnection::ExportScriptableSlots);
    const auto owned =
        bus.interface()->registerService(name, QDBusConnectionInterface::DontQueueService,
                                         QDBusConnectionInterface::DontAllowReplacement);
    if (owned.isValid() && owned.value() == QDBusConnectionInterface::ServiceRegistered) {
        copy->m_busName = name;
        // A copy in another session of the same user (another bus) holds the
        // lock: it cannot be asked over this bus.
        start = copy->lock(lockFile, lockProblem);
        if (start != Start::First)
            return nullptr;
        // The application id names the copy on the user's usual hive; a copy
        // on another hive runs under its hive's name only.
        const auto id = bus.interface()->registerService(
            QString::fromLatin1(ApplicationId), QDBusConnectionInterface::DontQueueService,
            QDBusConnectionInterface::DontAllowReplacement);
        copy->m_ownsApplicationId =
            id.isValid() && id.value() == QDBusConnectionInterface::ServiceRegistered;
        start = Start::First;
        return copy;
    }
    bus.unregisterObject(ObjectPath);

    const QString id = startupId ? startupId() : QString();
    QDBusMessage call = QDBusMessage::createMethodCall(
        name, ObjectPath, QString::fromLatin1(InstanceInterface),
        QString::fromLatin1(id.isEmpty() ? OpenMainWindowMethod
                                         : OpenMainWindowWithStartupIdMethod));
    if (!id.isEmpty())
        call << id;
    const QDBusMessage reply = bus.call(call, QDBus::Block, CallTimeoutMs);
    start = reply.type() == QDBusMessage::ReplyMessage ? Start::HandedOver : Start::NoAnswer;
    return nullptr;
}

RunningCopy::~RunningCopy()
{
    release();
}

void RunningCopy::release()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!m_busName.isEmpty() && bus.isConnected()) {
        if (m_ownsApplicationId)
            bus.interface()->unregisterService(QString::fromLatin1(ApplicationId));
        bus.interface()->unregisterService(m_busName);
        bus.unregisterObject(ObjectPath);
    }
    m_busName.clear();
    m_ownsApplicationId = false;
    if (m_lockFd >= 0)
        ::close(m_lockFd);
    m_lockFd = -1;
}

bool startNewCopy(bool withMainWindow)
{
    QProcess process;
    process.setProgram(QCoreApplication::applicationFilePath());
    // The launcher's start-up notification belonged to this start.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DESKTOP_STARTUP_ID"));
    environment.remove(QString::fromLatin1(OpenMainWindowVariable));
    if (withMainWindow)
        environment.insert(QString::fromLatin1(OpenMainWindowVariable), QStringLiteral("1"));
    process.setProcessEnvironment(environment);
    return process.startDetached();
}

bool startedWithMainWindow()
{
    const bool asked = qEnvironmentVariable(OpenMainWindowVariable) == QLatin1String("1");
    qunsetenv(OpenMainWindowVariable);
    return asked;
}

void RunningCopy::OpenMainWindow()
{
    open(std::nullopt);
}

void RunningCopy::OpenMainWindowWithStartupId(const QString& startupId)
{
    const auto time = startupIdTime(startupId.toStdString());
    open(time ? std::optional<quint32>(*time) : std::nullopt);
}

void RunningCopy::open(std::optional<quint32> userTime)
{
    QTimer::singleShot(0, this, [this, userTime] {
        if (m_open)
            m_open(userTime);
    });
}

RunningCopy::Start RunningCopy::lock(const std::filesystem::path& file, LockProblem* problem)
{
    const InstanceLock lock = takeInstanceLock(file);
    m_lockFd = lock.fd;
    if (lock.heldElsewhere)
        return Start::AlreadyRunning;
    // A lock that cannot be taken is never taken as free: two copies on one
    // hive would fire every reminder twice.
    if (lock.fd < 0) {
        if (problem)
            *problem = LockProblem{file, lock.error};
        return Start::LockUnusable;
    }
    return Start::First;
}

} // namespace plumtick
