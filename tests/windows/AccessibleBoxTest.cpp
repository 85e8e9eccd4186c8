#include "AccessibleWidgets.h"
#include "WindowTestSupport.h"

#include <QAccessible>
#include <QComboBox>
#include <QLineEdit>
#include <QtTest>

using namespace plumtick;

class AccessibleBoxTest : public QObject {
    Q_OBJECT
private slots:
    void init() { test::failOnUnexpectedWarnings(); }
    void editableBoxIsNamedByItsCaption();
};

// The hour and minute boxes: a screen reader names them by their captions
// and reads the time they hold as their value.
void AccessibleBoxTest::editableBoxIsNamedByItsCaption()
{
    installAccessibleWidgets();
    QComboBox box;
    box.setEditable(true);
    box.addItems({QStringLiteral("17"), QStringLiteral("18")});
    box.setAccessibleName(QStringLiteral("Godzina przypomnienia"));
    box.setEditText(QStringLiteral("18"));
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&box);
    QVERIFY(iface);
    QCOMPARE(iface->role(), QAccessible::ComboBox);
    QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Godzina przypomnienia"));
    QCOMPARE(iface->text(QAccessible::Value), QStringLiteral("18"));
    // The typed text stays reachable as the box's editable child.
    QCOMPARE(iface->childCount(), 2);
    QCOMPARE(iface->child(1)->object(), box.lineEdit());
    QCOMPARE(iface->indexOfChild(iface->child(1)), 1);
    QVERIFY(iface->actionInterface()->actionNames().contains(
        QAccessibleActionInterface::showMenuAction()));
}

QTEST_MAIN(AccessibleBoxTest)
#include "AccessibleBoxTest.moc"
