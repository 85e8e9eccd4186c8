#include "PictureButton.h"
#include "WindowTestSupport.h"
#include "store/ValueNames.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

using namespace plumtick;

class MainEditorTest : public QObject {
    Q_OBJECT
private slots:
    void savingASlotArmsIt();
};

void MainEditorTest::savingASlotArmsIt()
{
    test::WindowRig rig;
    rig.start();
    QVERIFY(rig.main->isVisible());
    QTest::keyClicks(rig.main->ComboBox9->lineEdit(), QStringLiteral("17"));
    QCOMPARE(rig.main->ComboBox10->currentText(), QStringLiteral("00"));
    rig.main->ComboBox10->lineEdit()->selectAll();
    QTest::keyClicks(rig.main->ComboBox10->lineEdit(), QStringLiteral("45"));
    QTest::keyClicks(rig.main->Memo1, QStringLiteral("Dentysta"));
    QVERIFY(rig.main->BitBtn2->isEnabled());
    QTest::mouseClick(rig.main->BitBtn2, Qt::LeftButton);
    QCOMPARE(rig.modals.alerts.join("|"), QString());
    QCOMPARE(rig.main->mainKey().readText("Godzina 1"), std::string("17:45:00"));
    QCOMPARE(rig.main->mainKey().readText("Wiadomość 1"), std::string("Dentysta"));
    QVERIFY(!rig.main->BitBtn2->isEnabled());
}

QTEST_MAIN(MainEditorTest)
#include "MainEditorTest.moc"
