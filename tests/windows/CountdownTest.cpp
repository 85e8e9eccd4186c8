// A shutdown reminder in the real windows: the note counts down once a
// second and the power-off stand-in is asked only at 0, only while the note
// is on screen.

#include "MainControls.h"
#include "WindowTestSupport.h"
#include "store/ValueNames.h"

#include <QElapsedTimer>
#include <QFrame>
#include <QGuiApplication>
#include <QScreen>
#include <QThread>
#include <QTimer>
#include <QtTest>

using namespace plumtick;
using test::WindowRig;

class CountdownTest : public QObject {
    Q_OBJECT
private slots:
    void init() { test::failOnUnexpectedWarnings(); }
    void theNoteCountsDownToThePowerOff();
    void aOneTimeSlotIsGoneWhenItsCountdownEnds();
    void closingTheNoteStopsTheCountdown();
    void noTimerRunsWhileTheNoteRisesAndTheCountdownStartsOnArrival();
};

namespace {

void storeShutdownSlot(WindowRig& rig, Mode mode = Mode::EveryDay)
{
    RegKey key = rig.prepareKey();
    test::storeSlot(key, 3, {"17:40:00", "12/14/26", mode, ""});
    key.writeFlag(valueName(stem::Shutdown, 3), true);
}

} // namespace

void CountdownTest::theNoteCountsDownToThePowerOff()
{
    WindowRig rig;
    storeShutdownSlot(rig);
    rig.start();
    test::tick(controlsOf(*rig.main).dueTimer);
    QVERIFY(rig.note->isVisible());
    QCOMPARE(rig.note->text(), QString());
    QVERIFY(controlsOf(*rig.main).countdownTimer->isActive());

    test::tick(controlsOf(*rig.main).countdownTimer);
    QCOMPARE(rig.note->text(), QStringLiteral("Wyłączanie komputera !\nOdliczam ... 19\n\n"
                                              "Zamknij to okno, aby przerwać."));
    test::tick(controlsOf(*rig.main).countdownTimer, 18);
    QCOMPARE(rig.powerOff.calls, 0);
    test::tick(controlsOf(*rig.main).countdownTimer);
    QVERIFY(rig.note->text().contains(QStringLiteral("Odliczam ... 0\n")));
    QCOMPARE(rig.powerOff.calls, 1);
    QVERIFY(!controlsOf(*rig.main).countdownTimer->isActive());
    QCOMPARE(rig.modals.alerts, QStringList());
}

// Its note is never closed, so the slot is deleted at 0, before the power-off
// is asked for, and the editor shows it empty as after the close button.
void CountdownTest::aOneTimeSlotIsGoneWhenItsCountdownEnds()
{
    WindowRig rig;
    storeShutdownSlot(rig, Mode::Once);
    rig.start();
    const QColor armed(255, 255, 183);
    QCOMPARE(controlsOf(*rig.main).selectors[2]->palette().color(QPalette::Window), armed);
    bool armedAtPowerOff = true;
    rig.powerOff.whenAsked = [&] { armedAtPowerOff = rig.main->mainKey().exists("Godzina 3"); };
    test::tick(controlsOf(*rig.main).dueTimer);
    test::tick(controlsOf(*rig.main).countdownTimer, 20);
    QCOMPARE(rig.powerOff.calls, 1);
    QVERIFY(!armedAtPowerOff);
    QCOMPARE(test::slotValues(rig.main->mainKey(), 3), QStringList());
    QCOMPARE(controlsOf(*rig.main).selectors[2]->palette().color(QPalette::Window),
             QColor(Qt::white));
}

void CountdownTest::closingTheNoteStopsTheCountdown()
{
    WindowRig rig;
    storeShutdownSlot(rig);
    rig.powerOff.result = false;
    rig.start();
    test::tick(controlsOf(*rig.main).dueTimer);
    test::tick(controlsOf(*rig.main).countdownTimer, 8);
    QVERIFY(rig.note->text().contains(QStringLiteral("Odliczam ... 12\n")));
    rig.note->closeWith(CloseCode::Close);
    QVERIFY(!rig.note->isVisible());
    QVERIFY(!controlsOf(*rig.main).countdownTimer->isActive());
    QCOMPARE(rig.powerOff.calls, 0);
    QVERIFY2(rig.main->mainKey().exists("Godzina 3"), "an every-day slot stays");
}

// With real pauses: the slide-in takes over a second at smoothness 5, yet no
// timer of the program runs before the note has arrived; the countdown shows
// 19 right after the arrival and 18 a second later, so the whole countdown is
// the user's.
void CountdownTest::noTimerRunsWhileTheNoteRisesAndTheCountdownStartsOnArrival()
{
    WindowRig rig;
    storeShutdownSlot(rig);
    rig.start();
    rig.note->setPause([](int ms) { QThread::msleep(static_cast<unsigned long>(ms)); });
    QCOMPARE(rig.main->settings().smoothness(), 5);
    const int restingTop =
        QGuiApplication::primaryScreen()->availableGeometry().bottom() + 1 - rig.note->height();

    // Any timer that runs on the way up sees the note below its place.
    int timersOnTheWay = 0;
    auto probeWay = [&] {
        if (rig.note->isVisible() && rig.note->y() != restingTop)
            ++timersOnTheWay;
    };
    QTimer probe;
    probe.setInterval(10);
    QObject::connect(&probe, &QTimer::timeout, probeWay);
    QObject::connect(controlsOf(*rig.main).countdownTimer, &QTimer::timeout, probeWay);
    QObject::connect(controlsOf(*rig.main).dueTimer, &QTimer::timeout, probeWay);
    probe.start();
    controlsOf(*rig.main).dueTimer->start(50);

    QElapsedTimer slide;
    slide.start();
    test::tick(controlsOf(*rig.main).dueTimer);
    QVERIFY2(slide.elapsed() >= 1265, "253 steps of 5 ms");
    QElapsedTimer sinceArrival;
    sinceArrival.start();
    QCOMPARE(rig.note->y(), restingTop);
    QCOMPARE(timersOnTheWay, 0);
    QCOMPARE(rig.note->text(), QString());

    QTRY_VERIFY(rig.note->text().contains(QStringLiteral("Odliczam ... 19\n")));
    QVERIFY2(sinceArrival.elapsed() < 500, "the first tick comes right after the arrival");
    QTRY_VERIFY(rig.note->text().contains(QStringLiteral("Odliczam ... 18\n")));
    QVERIFY2(sinceArrival.elapsed() >= 900, "the second tick comes a second after the arrival");
    QCOMPARE(timersOnTheWay, 0);
    rig.note->closeWith(CloseCode::Close);
    QCOMPARE(rig.powerOff.calls, 0);
}

QTEST_MAIN(CountdownTest)
#include "CountdownTest.moc"
