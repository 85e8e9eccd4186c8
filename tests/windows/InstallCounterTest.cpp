#include "FakeClock.h"
#include "WebLinks.h"
#include "WindowTestSupport.h"
#include "net/WebAddresses.h"
#include "store/DateRules.h"
#include "store/Hive.h"
#include "store/RegKey.h"
#include "store/ValueNames.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

using namespace plumtick;

namespace {

// A web server on the loopback address that records the head of every
// request. It answers each one, or stays silent, or is not there at all.
class LoopbackServer : public QObject {
public:
    enum Mode { Answering, Silent, Refusing };

    explicit LoopbackServer(Mode mode) : m_mode(mode)
    {
        QVERIFY(m_server.listen(QHostAddress::LocalHost));
        m_port = m_server.serverPort();
        // A port that was just free and is closed again refuses connections.
        if (mode == Refusing)
            m_server.close();
        connect(&m_server, &QTcpServer::newConnection, this, &LoopbackServer::accept);
    }

    QString counterAddress() const
    {
        return QStringLiteral("http://127.0.0.1:%1/licznik/licznik.php").arg(m_port);
    }

    QStringList requestLines;
    QList<QByteArray> heads;

private:
    void accept()
    {
        while (QTcpSocket* socket = m_server.nextPendingConnection()) {
            auto* received = new QByteArray;
            connect(socket, &QTcpSocket::disconnected, socket, [socket, received] {
                delete received;
                socket->deleteLater();
            });
            connect(socket, &QTcpSocket::readyRead, this, [this, socket, received] {
                received->append(socket->readAll());
                const qsizetype end = received->indexOf("\r\n\r\n");
                if (end < 0)
                    return;
                const QByteArray head = received->left(end);
                heads << head;
                requestLines << QString::fromLatin1(head.left(head.indexOf("\r\n")));
                received->clear();
                if (m_mode == Answering) {
                    socket->write("HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: "
                                  "close\r\n\r\nOK");
                    socket->disconnectFromHost();
                }
            });
        }
    }

    Mode m_mode;
    QTcpServer m_server;
    quint16 m_port = 0;
};

// The main key of a fresh hive and the start-up rules over it, the counter
// page pointed at a loopback server.
struct StartupRig {
    explicit StartupRig(LoopbackServer::Mode mode) : server(mode), links(catalogue, desktop)
    {
        qputenv("PLUMTICK_COUNTER_URL", server.counterAddress().toUtf8());
        links.setConnectedTest([this] { return online; });
        links.setStartupContact(true);
        // Short, so that the silent server costs the test little.
        links.setCounterTimeout(300);
    }
    ~StartupRig() { qunsetenv("PLUMTICK_COUNTER_URL"); }

    void start() { links.startupRules(key, dates); }

    QTemporaryDir folder;
    std::shared_ptr<Hive> hive =
        Hive::open(folder.filePath(QStringLiteral("registry.db")).toStdString());
    RegKey key = hive->openKey(std::string(MainKeyPath));
    test::FakeClock clock{{2026, 12, 14, 9, 0, 0}};
    DateRules dates{clock};
    Catalogue catalogue;
    test::RecordingDesktop desktop;
    LoopbackServer server;
    WebLinks links;
    bool online = true;
};

const QString CounterRequest = QStringLiteral("GET /licznik/licznik.php HTTP/1.1");

} // namespace

class InstallCounterTest : public QObject {
    Q_OBJECT
private slots:
    void firstOnlineStartCountsOnce();
    void offlineOrDoneSendsNothing_data();
    void offlineOrDoneSendsNothing();
    void anyOutcomeMarksTheCounterDone_data();
    void anyOutcomeMarksTheCounterDone();
    void donationPageOpensAWeekLater();
    void buildWithoutStartupContactSendsAndOpensNothing();
};

void InstallCounterTest::firstOnlineStartCountsOnce()
{
    StartupRig r(LoopbackServer::Answering);
    r.start();
    QCOMPARE(r.server.requestLines, QStringList{CounterRequest});
    // The request must reach the server, not a cache on the way.
    QVERIFY2(r.server.heads.first().contains("Cache-Control: no-cache"), r.server.heads.first());
    QCOMPARE(r.key.readNumber(global::InstallCounted), 1);
    QCOMPARE(r.key.readText(global::FirstStartDate), std::string("12/14/26"));
    QVERIFY(r.desktop.openedUrls.isEmpty());

    r.start();
    r.clock.setDate(2026, 12, 15);
    r.start();
    QCOMPARE(r.server.requestLines, QStringList{CounterRequest});
}

void InstallCounterTest::offlineOrDoneSendsNothing_data()
{
    QTest::addColumn<bool>("online");
    QTest::addColumn<int>("storedCounter"); // -1: none stored
    QTest::addColumn<bool>("doneAfter");
    QTest::newRow("offline") << false << -1 << false;
    QTest::newRow("done") << true << 1 << true;
    QTest::newRow("done with the value 0") << true << 0 << true;
}

void InstallCounterTest::offlineOrDoneSendsNothing()
{
    QFETCH(bool, online);
    QFETCH(int, storedCounter);
    QFETCH(bool, doneAfter);
    StartupRig r(LoopbackServer::Answering);
    r.online = online;
    if (storedCounter >= 0)
        r.key.writeNumber(global::InstallCounted, storedCounter);
    r.start();
    QVERIFY(r.server.requestLines.isEmpty());
    QCOMPARE(r.key.exists(global::InstallCounted), doneAfter);
}

void InstallCounterTest::anyOutcomeMarksTheCounterDone_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("requests");
    QTest::newRow("server answers") << int(LoopbackServer::Answering) << 1;
    QTest::newRow("server never answers") << int(LoopbackServer::Silent) << 1;
    QTest::newRow("connection refused") << int(LoopbackServer::Refusing) << 0;
}

void InstallCounterTest::anyOutcomeMarksTheCounterDone()
{
    QFETCH(int, mode);
    QFETCH(int, requests);
    StartupRig r(static_cast<LoopbackServer::Mode>(mode));
    r.start();
    QCOMPARE(r.server.requestLines.size(), requests);
    QCOMPARE(r.key.readNumber(global::InstallCounted), 1);
}

// At start-up the language has not been applied yet: the page is the Polish
// one, and the counter follows it.
void InstallCounterTest::donationPageOpensAWeekLater()
{
    StartupRig r(LoopbackServer::Answering);
    r.key.writeText(global::FirstStartDate, "12/07/26");
    r.start();
    QCOMPARE(
        r.desktop.openedUrls,
        QStringList{QUrl(QString::fromStdString(web::donationPage(Language::Polish))).toString()});
    QCOMPARE(r.key.readNumber(global::DonationShown), 1);
    QCOMPARE(r.server.requestLines, QStringList{CounterRequest});

    r.start();
    QCOMPARE(r.desktop.openedUrls.size(), 1);
}

// As the program makes it: online, at the first start and a week later, the
// loopback server hears nothing and no page is handed to the browser.
void InstallCounterTest::buildWithoutStartupContactSendsAndOpensNothing()
{
    if (web::startupContactBuilt())
        QSKIP("this build turns the start-up contact on");
    StartupRig r(LoopbackServer::Answering);
    WebLinks links(r.catalogue, r.desktop);
    bool connectedAsked = false;
    links.setConnectedTest([&connectedAsked] {
        connectedAsked = true;
        return true;
    });
    links.startupRules(r.key, r.dates);
    r.clock.setDate(2026, 12, 21);
    links.startupRules(r.key, r.dates);
    // The rules wait for the counter's answer: a request sent would be here.
    QVERIFY(r.server.requestLines.isEmpty());
    QVERIFY(r.desktop.openedUrls.isEmpty());
    QVERIFY(!connectedAsked);
    QVERIFY(!r.key.exists(global::InstallCounted));
    QVERIFY(!r.key.exists(global::DonationShown));
    QCOMPARE(r.key.readText(global::FirstStartDate), std::string("12/14/26"));
}

QTEST_MAIN(InstallCounterTest)
#include "InstallCounterTest.moc"
