/*
 * Tests that a PasswordBox keeps the real password apart from the text its line edit holds. Each
 * case edits the box by keys, paste, key events carrying only text, or clearing. It then checks
 * password() against the expected string. It also checks that text() has the same length and stays
 * in Password echo mode. Finally, it checks that no character of text() appears in the password.
 */
#include "PasswordBox.h"

#include "WindowTestSupport.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QtTest>

using namespace plumtick;

class PasswordBoxTest : public QObject {
    Q_OBJECT
private slots:
    // QtTest calls init before every test function and every data row, so each one starts with the
    // warning check in place.
    void init() { test::failOnUnexpectedWarnings(); }
    void editsThePasswordAsTheBoxShowsIt_data();
    void editsThePasswordAsTheBoxShowsIt();
    void lettersOfAnyAlphabet();
    void clearingForgetsIt();
};

// Whatever the keys do to the box, the password takes the same edit, and the
// line edit itself (what the accessibility bus is told) holds no character
// of it.
void PasswordBoxTest::editsThePasswordAsTheBoxShowsIt_data()
{
    QTest::addColumn<QTestEventList>("keys");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("password");

    // Turns a string into one key click per character, so each row can append further keys to a
    // typed start.
    const auto typed = [](const QString& text) {
        QTestEventList keys;
        keys.addKeyClicks(text);
        return keys;
    };
    QTest::newRow("typed") << typed(QStringLiteral("Tajne1")) << QString()
                           << QStringLiteral("Tajne1");

    {
        QTestEventList keys = typed(QStringLiteral("abcd"));
        keys.addKeyClick(Qt::Key_Backspace);
        QTest::newRow("backspace") << keys << QString() << QStringLiteral("abc");
    }
    {
        QTestEventList keys = typed(QStringLiteral("abcd"));
        keys.addKeyClick(Qt::Key_Home);
        keys.addKeyClick(Qt::Key_Delete);
        QTest::newRow("delete at the start") << keys << QString() << QStringLiteral("bcd");
    }
    {
        QTestEventList keys = typed(QStringLiteral("abcd"));
        keys.addKeyClick(Qt::Key_Left);
        keys.addKeyClick(Qt::Key_Left);
        keys.addKeyClicks(QStringLiteral("XY"));
        QTest::newRow("typed in the middle") << keys << QString() << QStringLiteral("abXYcd");
    }
    {
        QTestEventList keys = typed(QStringLiteral("abcd"));
        keys.addKeyClick(Qt::Key_Home);
        // After Home, two Shift+Right clicks select "ab", so typing Q over the selection leaves
        // "Qcd".
        keys.addKeyClick(Qt::Key_Right, Qt::ShiftModifier);
        keys.addKeyClick(Qt::Key_Right, Qt::ShiftModifier);
        keys.addKeyClicks(QStringLiteral("Q"));
        QTest::newRow("typed over a selection") << keys << QString() << QStringLiteral("Qcd");
    }
    {
        QTestEventList keys = typed(QStringLiteral("abcd"));
        keys.addKeyClick(Qt::Key_Home);
        keys.addKeyClick(Qt::Key_Right, Qt::ShiftModifier);
        keys.addKeyClicks(QStringLiteral("Q"));
        QTest::newRow("one typed over one") << keys << QString() << QStringLiteral("Qbcd");
    }
    {
        QTestEventList keys = typed(QStringLiteral("abcd"));
        keys.addKeyClick(Qt::Key_Left);
        // Left puts the cursor before "d" and Shift+Home selects "abc", so Backspace leaves only
        // "d".
        keys.addKeyClick(Qt::Key_Home, Qt::ShiftModifier);
        keys.addKeyClick(Qt::Key_Backspace);
        QTest::newRow("selection removed") << keys << QString() << QStringLiteral("d");
    }
    {
        QTestEventList keys = typed(QStringLiteral("abcd"));
        keys.addKeyClick(Qt::Key_A, Qt::ControlModifier);
        keys.addKeyClicks(QStringLiteral("z"));
        QTest::newRow("all typed over") << keys << QString() << QStringLiteral("z");
    }
    {
        QTestEventList keys = typed(QStringLiteral("ab"));
        keys.addKeyClick(Qt::Key_V, Qt::ControlModifier);
        // The expected password shows that only the clipboard's first line goes in: "ab" plus the
        // text before the newline.
        QTest::newRow("pasted") << keys << QStringLiteral("wklejone hasło\ndruga linia")
                                << QStringLiteral("abwklejone hasło");
    }
    {
        QTestEventList keys = typed(QStringLiteral("abcd"));
        keys.addKeyClick(Qt::Key_Home);
        keys.addKeyClick(Qt::Key_Right, Qt::ShiftModifier);
        // Shift+Insert pastes over the selected "a", so "XYZ" replaces it and "bcd" follows.
        keys.addKeyClick(Qt::Key_Insert, Qt::ShiftModifier);
        QTest::newRow("pasted over a selection")
            << keys << QStringLiteral("XYZ") << QStringLiteral("XYZbcd");
    }
}

void PasswordBoxTest::editsThePasswordAsTheBoxShowsIt()
{
    QFETCH(QTestEventList, keys);
    QFETCH(QString, clipboard);
    QFETCH(QString, password);
    // Set before the box exists, so a paste reads this row's text; rows that never paste get an
    // empty string.
    QGuiApplication::clipboard()->setText(clipboard);

    PasswordBox box;
    box.show();
    // Waits until the window is exposed, so the simulated keys reach a shown widget that holds the
    // focus.
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    keys.simulate(&box);

    QCOMPARE(box.password(), password);
    // Equal lengths keep the shown text in step with the password, so the cursor and selections
    // map one to one.
    QCOMPARE(box.text().size(), password.size());
    QCOMPARE(box.echoMode(), QLineEdit::Password);
    for (const QChar c : box.text())
        QVERIFY2(!password.contains(c), qPrintable(box.text()));
}

void PasswordBoxTest::lettersOfAnyAlphabet()
{
    PasswordBox box;
    const QString typed = QStringLiteral("żółw ĄĘ");
    for (const QChar c : typed) {
        // Key_unknown with only the event text forces the box to take the character from the text,
        // not from a key code.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(&box, &press);
    }
    QCOMPARE(box.password(), typed);
    QCOMPARE(box.text().size(), typed.size());
    for (const QChar c : box.text())
        QVERIFY(!typed.contains(c));
}

void PasswordBoxTest::clearingForgetsIt()
{
    PasswordBox box;
    box.setPassword(QStringLiteral("sekret"));
    QCOMPARE(box.password(), QStringLiteral("sekret"));
    box.clear();
    QCOMPARE(box.password(), QString());

    // The line edit's own ways of emptying it empty the password too.
    box.setPassword(QStringLiteral("sekret"));
    // QLineEdit::clear is not virtual, so this cast calls the base class's clear rather than the
    // one PasswordBox uses.
    static_cast<QLineEdit&>(box).clear();
    QCOMPARE(box.password(), QString());
    box.setPassword(QStringLiteral("sekret"));
    box.selectAll();
    QTest::keyClick(&box, Qt::Key_Delete);
    QCOMPARE(box.password(), QString());
    // After emptying by select-all and Delete, typing starts a new password instead of extending
    // the old one.
    QTest::keyClicks(&box, QStringLiteral("nowe"));
    QCOMPARE(box.password(), QStringLiteral("nowe"));
}

QTEST_MAIN(PasswordBoxTest)
#include "PasswordBoxTest.moc"
