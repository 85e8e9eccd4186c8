// The alert box and the question box on their own: how the alert fits its
// text, and how every way of closing the question answers.

#include "WindowTestSupport.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QtTest>

using namespace plumtick;

namespace {

// Holds what showAndMeasure reads from an alert while it is on screen: window size, panel width,
// the label's right edge, the OK button's geometry and the shown text.
struct AlertLayout {
    QSize window;
    int panelWidth = 0;
    int labelRight = 0; // the label's left position + its width
    QRect okButton;
    QString text;
};

// Shows the alert, notes its layout while it is on screen and closes it with
// a click on "OK".
AlertLayout showAndMeasure(AlertBox& alert, const QString& text)
{
    AlertLayout layout;
    bool closed = false;
    // whenModal hands the callback the modal widget while it is up. The layout is read there
    // because, once showAlert returns, the box has already closed.
    test::whenModal([&](QWidget* modal) {
        // A failing QCOMPARE returns from this lambda only, not from the test. In that case the
        // click and the closed flag are skipped, which the check after showAlert notices.
        QCOMPARE(modal, &alert);
        auto* label = alert.findChild<QLabel*>(QStringLiteral("Label1"));
        layout.window = alert.size();
        layout.panelWidth = alert.findChild<QFrame*>(QStringLiteral("Panel2"))->width();
        layout.labelRight = label->x() + label->width();
        layout.text = label->text();
        auto* ok = alert.findChild<QPushButton*>(QStringLiteral("BitBtn11"));
        layout.okButton = ok->geometry();
        QTest::mouseClick(ok, Qt::LeftButton);
        closed = true;
    });
    alert.showAlert(text);
    // When the callback stopped before clicking OK, this leaves a trace in the test output.
    if (!closed)
        qWarning("the alert box did not close with OK");
    return layout;
}

// Finds a button among the box's children by its object name; the result is null when no such name
// exists.
QPushButton* button(QWidget* box, const char* name)
{
    return box->findChild<QPushButton*>(QString::fromLatin1(name));
}

} // namespace

class AlertBoxesTest : public QObject {
    Q_OBJECT
private slots:
    void init() { test::failOnUnexpectedWarnings(); }

    void alertWidensForALongTextOnly();
    void questionAnswersNoUnlessTak_data();
    void questionAnswersNoUnlessTak();
    void questionStandsOverTheMainWindowWhileItIsShown_data();
    void questionStandsOverTheMainWindowWhileItIsShown();
};

// The same AlertBox serves all three texts, so the third shows what the earlier long text left
// behind.
void AlertBoxesTest::alertWidensForALongTextOnly()
{
    AlertBox alert;

    const AlertLayout shortText = showAndMeasure(alert, QStringLiteral("Brak pliku archiwum."));
    QCOMPARE(shortText.text, QStringLiteral("Brak pliku archiwum."));
    // With the short text the box is 362 by 134, and OK sits at (362 − 145) / 2 = 108 after
    // integer division.
    QCOMPARE(shortText.window, QSize(362, 134));
    QCOMPARE(shortText.panelWidth, 337);
    QCOMPARE(shortText.okButton, QRect(108, 93, 145, 30));

    const QString longMessage = QStringLiteral("Wiadomość nie może zostać przedstawiona, gdy "
                                               "chcesz wyłączyć komputer. Usuń treść wiadomości.");
    const AlertLayout longText = showAndMeasure(alert, longMessage);
    QCOMPARE(longText.text, longMessage);
    // For the long text the size follows the label: panel = label right edge + 30 and window =
    // panel + 31. The height is unchanged and OK stays centred by the same division.
    QCOMPARE(longText.panelWidth, longText.labelRight + 30);
    QCOMPARE(longText.window, QSize(longText.panelWidth + 31, 134));
    QVERIFY(longText.window.width() > 362);
    QCOMPARE(longText.okButton.x(), (longText.window.width() - 145) / 2);

    // The box only grows: a short text now sits in the wide box.
    const AlertLayout again = showAndMeasure(alert, QStringLiteral("Brak pliku archiwum."));
    QCOMPARE(again.window, longText.window);
    QCOMPARE(again.okButton, longText.okButton);
}

// Five ways to answer; only clicking Tak (BitBtn2) yields true. Enter right after opening presses
// the focused button, which is Nie.
void AlertBoxesTest::questionAnswersNoUnlessTak_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("answer");
    QTest::newRow("Tak") << "Tak" << true;
    QTest::newRow("Nie") << "Nie" << false;
    QTest::newRow("Enter right after opening") << "Enter" << false;
    QTest::newRow("Esc") << "Esc" << false;
    QTest::newRow("closed by the window system") << "close" << false;
}

// Each question follows one answered yes, which must not carry over.
void AlertBoxesTest::questionAnswersNoUnlessTak()
{
    QFETCH(QString, how);
    QFETCH(bool, answer);
    QuestionBox question;

    // The first question is answered yes, so the second one, on the same box, shows whether that
    // yes lingers.
    test::whenModal(
        [](QWidget* modal) { QTest::mouseClick(button(modal, "BitBtn2"), Qt::LeftButton); });
    QVERIFY(question.ask(QStringLiteral("Plumtick"), QStringLiteral("Pierwsze"),
                         QStringLiteral("Odpowiedź tak")));

    QString caption, title, body;
    QWidget* focused = nullptr;
    // Caption, texts and focus are read while the box is up and compared after ask returns, where
    // a failure ends the test.
    test::whenModal([&](QWidget* modal) {
        caption = modal->windowTitle();
        title = modal->findChild<QLabel*>(QStringLiteral("Label1"))->text();
        body = modal->findChild<QPlainTextEdit*>(QStringLiteral("Memo1"))->toPlainText();
        focused = modal->focusWidget();
        if (how == QLatin1String("Tak"))
            QTest::mouseClick(button(modal, "BitBtn2"), Qt::LeftButton);
        else if (how == QLatin1String("Nie"))
            QTest::mouseClick(button(modal, "BitBtn1"), Qt::LeftButton);
        else if (how == QLatin1String("Enter"))
            QTest::keyClick(modal->focusWidget(), Qt::Key_Return);
        else if (how == QLatin1String("Esc"))
            QTest::keyClick(modal->focusWidget(), Qt::Key_Escape);
        else
            modal->close();
    });
    QCOMPARE(question.ask(QStringLiteral("Plumtick"), QStringLiteral("Czy zakończyć program ?"),
                          QStringLiteral("Jeżeli mnie zamkniesz ...")),
             answer);
    QVERIFY(!question.isVisible());
    QCOMPARE(caption, QStringLiteral("Plumtick"));
    QCOMPARE(title, QStringLiteral("Czy zakończyć program ?"));
    QCOMPARE(body, QStringLiteral("Jeżeli mnie zamkniesz ..."));
    // Focus starts on BitBtn1, the button the Nie row clicks, which is why a bare Enter answers
    // no.
    QCOMPARE(focused, button(&question, "BitBtn1"));
}

void AlertBoxesTest::questionStandsOverTheMainWindowWhileItIsShown_data()
{
    QTest::addColumn<bool>("mainShown");
    QTest::newRow("main window shown") << true;
    QTest::newRow("main window hidden") << false;
}

// The box centres on the main window's frame while that window is shown, and on the primary screen
// otherwise. Closing it through the window system answers no.
void AlertBoxesTest::questionStandsOverTheMainWindowWhileItIsShown()
{
    QFETCH(bool, mainShown);
    QWidget mainWindow;
    // Far enough from the screen's edges that the box centred over it fits
    // on the screen, which would otherwise keep it inside.
    mainWindow.setGeometry(300, 300, 300, 200);
    if (mainShown) {
        mainWindow.show();
        QVERIFY(QTest::qWaitForWindowExposed(&mainWindow));
    }
    QuestionBox question;
    question.setMainWindow(&mainWindow);

    QPoint centre;
    test::whenModal([&](QWidget* modal) {
        centre = modal->frameGeometry().center();
        modal->close();
    });
    QVERIFY(!question.ask(QStringLiteral("Plumtick"), QStringLiteral("Usuń Zadania ..."),
                          QStringLiteral("Czy na pewno chcesz usunąć wszystkie Zadania ?")));
    // The check below allows a Manhattan distance of 4 pixels, for example 3 across and 1 down.
    const QPoint expected = mainShown ? mainWindow.frameGeometry().center()
                                      : QGuiApplication::primaryScreen()->geometry().center();
    // A few pixels of frame and rounding aside.
    QVERIFY2((centre - expected).manhattanLength() <= 4,
             qPrintable(QStringLiteral("centre %1,%2, expected %3,%4")
                            .arg(centre.x())
                            .arg(centre.y())
                            .arg(expected.x())
                            .arg(expected.y())));
}

QTEST_MAIN(AlertBoxesTest)
#include "AlertBoxesTest.moc"
