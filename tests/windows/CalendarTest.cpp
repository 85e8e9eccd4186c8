/*
 * Drives the calendar window inside the running program. CalendarRig builds the program at a fixed
 * clock and language, creates the calendar over the main window's context, wires it, and opens it
 * with the editor's start-date link. Tests check the month and year labels, stepping by picture
 * buttons and by the year list, and clamping a day missing from the target month. They also check
 * that picking a day updates the editor's caption without writing to the store.
 */
#include "CalendarWindow.h"
#include "MainControls.h"
#include "MonthGrid.h"
#include "PictureButton.h"
#include "ProgramWindows.h"
#include "WindowTestSupport.h"
#include "store/ValueNames.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>

using namespace plumtick;

namespace {

// The program with its calendar window, opened the way the editor's
// start-date link opens it.
struct CalendarRig {
    // Defaults to 14 December 2026, 17:44, in Polish. The language is set before start so the
    // windows come up in it.
    explicit CalendarRig(LocalDateTime now = {2026, 12, 14, 17, 44, 0},
                         Language language = Language::Polish)
        : rig(now)
    {
        rig.catalogue.setLanguage(language);
    }

    // The program must be running before the calendar is made, since the calendar takes the main
    // window's context; a click on the start-date link then calls open. Call this before
    // openFromEditor.
    void start()
    {
        rig.start();
        calendar = std::make_unique<CalendarWindow>(rig.main->context());
        connectCalendar(*calendar, *rig.main);
        QObject::connect(rig.main.get(), &MainWindow::startDateLinkClicked, calendar.get(),
                         &CalendarWindow::open);
    }

    void openFromEditor()
    {
        // Opens the calendar with the same link click a user makes, then waits until the window is
        // exposed.
        QTest::mouseClick(controlsOf(*rig.main).startDateLink, Qt::LeftButton);
        QVERIFY(QTest::qWaitForWindowExposed(calendar.get()));
    }

    // A wrong object name stops the whole run through qFatal instead of returning null into a
    // test.
    template <typename T> T* control(const char* name) const
    {
        T* found = calendar->findChild<T*>(QString::fromLatin1(name));
        if (!found)
            qFatal("no control %s", name);
        return found;
    }

    QString monthLabel() const { return control<QLabel>("Label1")->text(); }
    QString yearLabel() const { return control<QLabel>("Label3")->text(); }
    MonthGrid* grid() const { return control<MonthGrid>("CCalendar1"); }
    QMenu* yearList() const { return control<QMenu>("PopupMenu1"); }

    void clickPicture(const char* name, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseClick(control<PictureButton>(name), button);
    }

    // Picks a year from the list under the year label, as the user does.
    void chooseYear(const QString& year)
    {
        // The year label is itself a picture button. A click pops up the list, QTRY waits for it,
        // and then the chosen item is clicked at the centre of its geometry.
        QTest::mouseClick(control<PictureButton>("Label3"), Qt::LeftButton);
        QMenu* menu = yearList();
        QTRY_VERIFY(menu->isVisible());
        for (QAction* item : menu->actions()) {
            if (item->text() == year) {
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
                return;
            }
        }
        // QFAIL returns only from this helper, but the failure is still recorded for the running
        // test.
        QFAIL(qPrintable(QStringLiteral("no year %1 in the list").arg(year)));
    }

    // The days the grid shows, in order; every one must be a selectable cell.
    int daysShown() const
    {
        // Counts up from day 1 until dayRect returns an empty rectangle, so the result is the last
        // selectable day: 31 for December 2026, 28 for February 2027.
        int last = 0;
        while (!grid()->dayRect(last + 1).isEmpty())
            ++last;
        return last;
    }

    test::WindowRig rig;
    std::unique_ptr<CalendarWindow> calendar;
};

QStringList itemTexts(const QMenu* menu)
{
    QStringList texts;
    for (const QAction* item : menu->actions())
        texts << item->text();
    return texts;
}

} // namespace

class CalendarTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void opensOnToday_data();
    void opensOnToday();
    void picturesStepAcrossTheYear();
    void yearListMovesTheGrid();
    void missingDayBecomesTheMonthsLast();
    void choosingADaySetsTheStartDate_data();
    void choosingADaySetsTheStartDate();
};

// The negative lookahead matches any message that does not begin with one of the listed texts, so
// only those kinds of warning pass.
void CalendarTest::init()
{
    // Any warning fails, except the offscreen platform's notes on what it
    // cannot do (raise, grab, size hints, tray window).
    QTest::failOnWarning(
        QRegularExpression(QStringLiteral("^(?!This plugin does not support |"
                                          "QObject::connect: No such signal "
                                          "QPlatformNativeInterface::systemTrayWindowChanged)")));
}

void CalendarTest::opensOnToday_data()
{
    QTest::addColumn<Language>("language");
    QTest::addColumn<QString>("month");
    QTest::addColumn<QString>("nextMonth");
    QTest::newRow("Polish") << Language::Polish << QStringLiteral("Grudzień")
                            << QStringLiteral("Styczeń");
    QTest::newRow("English") << Language::English << QStringLiteral("December")
                             << QStringLiteral("January");
}

void CalendarTest::opensOnToday()
{
    QFETCH(Language, language);
    QFETCH(QString, month);
    QFETCH(QString, nextMonth);
    CalendarRig c({2026, 12, 14, 17, 44, 0}, language);
    c.start();
    QVERIFY(!c.calendar->isVisible());
    c.openFromEditor();
    // Both rows expect the same Polish title, while the month label follows the language.
    QCOMPARE(c.calendar->windowTitle(), QStringLiteral("Kalendarz   Wybór dnia - 2Klik lub Enter"));
    QCOMPARE(c.calendar->size(), QSize(369, 307));
    // The instruction a title bar may cut short is read whole in the window.
    auto* instruction = c.control<QLabel>("instructionLabel");
    QCOMPARE(instruction->text(), QStringLiteral("Wybór dnia - 2Klik lub Enter"));
    QVERIFY(instruction->isVisible());
    QVERIFY(c.calendar->rect().contains(instruction->geometry()));
    QVERIFY(instruction->sizeHint().width() <= instruction->width());
    QCOMPARE(c.monthLabel(), month);
    QCOMPARE(c.yearLabel(), QStringLiteral("2026"));
    QCOMPARE(c.calendar->month().day(), 14);
    QCOMPARE(c.daysShown(), 31);
    // The year list holds five years, starting from the current one.
    QCOMPARE(itemTexts(c.yearList()), (QStringList{"2026", "2027", "2028", "2029", "2030"}));
    QVERIFY(c.grid()->hasFocus());

    // A window closed elsewhere in the year opens on today again.
    c.clickPicture("Image5");
    QCOMPARE(c.monthLabel(), nextMonth);
    c.calendar->close();
    QVERIFY(!c.calendar->isVisible());
    // With the clock moved to 2 March 2027, reopening must show that day and a year list starting
    // at 2027, not the month Image5 moved to before the close.
    c.rig.clock.setDate(2027, 3, 2);
    c.openFromEditor();
    QCOMPARE(c.calendar->month().date(),
             std::chrono::year_month_day(std::chrono::year{2027}, std::chrono::March,
                                         std::chrono::day{2}));
    QCOMPARE(c.yearLabel(), QStringLiteral("2027"));
    QCOMPARE(itemTexts(c.yearList()).first(), QStringLiteral("2027"));
}

void CalendarTest::picturesStepAcrossTheYear()
{
    CalendarRig c;
    c.start();
    c.openFromEditor();

    // Pressed, the picture sinks a pixel; it acts only when released.
    auto* next = c.control<PictureButton>("Image5");
    const QPoint rest = next->pos();
    // The press alone must not change the month. The release that follows steps to January, which
    // the table's first row checks.
    QTest::mousePress(next, Qt::LeftButton);
    QCOMPARE(next->pos(), rest + QPoint(1, 1));
    QCOMPARE(c.monthLabel(), QStringLiteral("Grudzień"));
    QTest::mouseRelease(next, Qt::LeftButton);
    QCOMPARE(next->pos(), rest);

    // Each row is the expected state after clicking its picture with its button. Image1 steps a
    // month back and Image5 a month forward, whichever button is used; a null picture only checks
    // the state already reached.
    const struct {
        const char* picture;
        Qt::MouseButton button;
        const char* month;
        int number;
        const char* year;
    } steps[] = {
        {nullptr, Qt::NoButton, "Styczeń", 1, "2027"}, // the release above
        {"Image1", Qt::LeftButton, "Grudzień", 12, "2026"},
        {"Image1", Qt::RightButton, "Listopad", 11, "2026"},
        {"Image5", Qt::MiddleButton, "Grudzień", 12, "2026"},
        {"Image5", Qt::LeftButton, "Styczeń", 1, "2027"},
        {"Image5", Qt::LeftButton, "Luty", 2, "2027"},
    };
    for (const auto& step : steps) {
        if (step.picture)
            c.clickPicture(step.picture, step.button);
        QCOMPARE(c.monthLabel(), QString::fromUtf8(step.month));
        QCOMPARE(c.yearLabel(), QString::fromUtf8(step.year));
        QCOMPARE(c.calendar->month().month(), step.number);
    }
    // The last row leaves February 2027, a 28-day month.
    QCOMPARE(c.daysShown(), 28);
}

void CalendarTest::yearListMovesTheGrid()
{
    CalendarRig c;
    c.start();
    c.openFromEditor();
    // Choosing 2028 keeps December and the 14th; only the year moves.
    c.chooseYear(QStringLiteral("2028"));
    QVERIFY(!c.yearList()->isVisible());
    QCOMPARE(c.yearLabel(), QStringLiteral("2028"));
    QCOMPARE(c.monthLabel(), QStringLiteral("Grudzień"));
    QCOMPARE(c.calendar->month().year(), 2028);
    QCOMPARE(c.calendar->month().day(), 14);

    // The right button opens the same list.
    QTest::mouseClick(c.control<PictureButton>("Label3"), Qt::RightButton);
    QTRY_VERIFY(c.yearList()->isVisible());
    // Hidden so the popup does not stay open after the test.
    c.yearList()->hide();
}

// Stepping from the 31st into February, then into a year without the 29th:
// the labels, the selection and the grid go on agreeing.
void CalendarTest::missingDayBecomesTheMonthsLast()
{
    // From 31 January 2028 the next month is February of a leap year, so day 31 becomes 29. Moving
    // to 2029 then turns the 29th into the 28th.
    CalendarRig c({2028, 1, 31, 9, 0, 0});
    c.start();
    c.openFromEditor();
    QCOMPARE(c.monthLabel(), QStringLiteral("Styczeń"));
    c.clickPicture("Image5");
    QCOMPARE(c.monthLabel(), QStringLiteral("Luty"));
    QCOMPARE(c.calendar->month().day(), 29);
    QCOMPARE(c.daysShown(), 29);

    c.chooseYear(QStringLiteral("2029"));
    QCOMPARE(c.yearLabel(), QStringLiteral("2029"));
    QCOMPARE(c.monthLabel(), QStringLiteral("Luty"));
    QCOMPARE(c.calendar->month().day(), 28);
    QCOMPARE(c.daysShown(), 28);
}

// Double click and Enter must give the same Polish caption. The English row puts the month first
// in the date and the weekday after it.
void CalendarTest::choosingADaySetsTheStartDate_data()
{
    QTest::addColumn<bool>("byEnter");
    QTest::addColumn<Language>("language");
    QTest::addColumn<QString>("caption");
    QTest::newRow("double click") << false << Language::Polish
                                  << QStringLiteral("Od Pt, 05.03.2027");
    QTest::newRow("Enter") << true << Language::Polish << QStringLiteral("Od Pt, 05.03.2027");
    QTest::newRow("English") << false << Language::English
                             << QStringLiteral("Begin from 03/05/2027, Fri");
}

void CalendarTest::choosingADaySetsTheStartDate()
{
    QFETCH(bool, byEnter);
    QFETCH(Language, language);
    QFETCH(QString, caption);
    CalendarRig c({2026, 12, 14, 17, 44, 0}, language);
    {
        RegKey key = c.rig.prepareKey();
        key.writeText(valueName(stem::Time, 1), "18:00:00");
        key.writeText(valueName(stem::StartDate, 1), "12/14/26");
        key.writeNumber(valueName(stem::Mode, 1), 1);
        key.writeText(valueName(stem::Message, 1), "Dentysta");
    }
    c.start();
    QVERIFY(!controlsOf(*c.rig.main).saveButton->isEnabled());
    c.openFromEditor();
    // Three steps forward from December 2026 reach March 2027.
    for (int i = 0; i < 3; ++i)
        c.clickPicture("Image5");
    QCOMPARE(c.yearLabel(), QStringLiteral("2027"));

    MonthGrid* grid = c.grid();
    // Enter path: a single click selects the 4th, Right moves to the 5th without closing the
    // window, and Return confirms it.
    if (byEnter) {
        // Select the 4th, step to the 5th with the arrow key, confirm.
        QTest::mouseClick(grid, Qt::LeftButton, {}, grid->dayRect(4).center());
        QCOMPARE(c.calendar->month().day(), 4);
        QTest::keyClick(grid, Qt::Key_Right);
        QVERIFY(c.calendar->isVisible());
        QTest::keyClick(grid, Qt::Key_Return);
    } else {
        QTest::mouseDClick(grid, Qt::LeftButton, {}, grid->dayRect(5).center());
    }

    // 5 March 2027 is a Friday, hence Pt in Polish and Fri in English. The choice marks the slot
    // as changed, which enables Save.
    QCOMPARE(controlsOf(*c.rig.main).startDateLink->text(), caption);
    QVERIFY(controlsOf(*c.rig.main).saveButton->isEnabled());
    QVERIFY(!c.rig.main->mainKey().exists(valueName(stem::Time, 1)));
    // The start date reaches the store only when the slot is saved.
    QCOMPARE(c.rig.main->mainKey().readText(valueName(stem::StartDate, 1)),
             std::string("12/14/26"));
    QVERIFY(!c.calendar->isVisible());
    QCOMPARE(c.rig.modals.alerts, QStringList());
}

QTEST_MAIN(CalendarTest)
#include "CalendarTest.moc"
