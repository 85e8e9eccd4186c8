// A shutdown reminder in the real windows: the note counts down once a
// second and the power-off stand-in is asked only at 0, only while the note
// is on screen.

#include "WindowTestSupport.h"
#include "store/ValueNames.h"

#include <QTimer>
#include <QtTest>

using namespace plumtick;
using test::WindowRig;

class CountdownTest : public QObject {
    Q_OBJECT
private slots:
    void init() { test::failOnUnexpectedWarnings(); }
    void theNoteCountsDownToThePowerOff();
    void closingTheNoteStopsTheCountdown();
};

namespace {

void storeShutdownSlot(WindowRig& rig)
{
    RegKey key = rig.prepareKey();
    test::storeSlot(key, 3, {"17:40:00", "12/14/26", Mode::EveryDay, ""});
    key.writeFlag(valueName(stem::WylaczKomputer, 3), true);
}

} // namespace

void CountdownTest::theNoteCountsDownToThePowerOff()
{
    WindowRig rig;
    storeShutdownSlot(rig);
    rig.start();
    test::tick(rig.main->Timer1);
    QVERIFY(rig.note->isVisible());
    QCOMPARE(rig.note->text(), QString());
    QVERIFY(rig.main->Timer3->isActive());

    test::tick(rig.main->Timer3);
    QCOMPARE(rig.note->text(), QStringLiteral("Wyłączanie komputera !\nOdliczam ... 19\n\n"
                                              "Zamknij to okno, aby przerwać."));
    test::tick(rig.main->Timer3, 18);
    QCOMPARE(rig.powerOff.calls, 0);
    test::tick(rig.main->Timer3);
    QVERIFY(rig.note->text().contains(QStringLiteral("Odliczam ... 0\n")));
    QCOMPARE(rig.powerOff.calls, 1);
    QVERIFY(!rig.main->Timer3->isActive());
    QCOMPARE(rig.modals.alerts, QStringList());
}

void CountdownTest::closingTheNoteStopsTheCountdown()
{
    WindowRig rig;
    storeShutdownSlot(rig);
    rig.powerOff.result = false;
    rig.start();
    test::tick(rig.main->Timer1);
    test::tick(rig.main->Timer3, 8);
    QVERIFY(rig.note->text().contains(QStringLiteral("Odliczam ... 12\n")));
    rig.note->closeWith(CloseCode::Close);
    QVERIFY(!rig.note->isVisible());
    QVERIFY(!rig.main->Timer3->isActive());
    QCOMPARE(rig.powerOff.calls, 0);
    QVERIFY2(rig.main->mainKey().exists("Godzina 3"), "an every-day slot stays");
}

QTEST_MAIN(CountdownTest)
#include "CountdownTest.moc"
