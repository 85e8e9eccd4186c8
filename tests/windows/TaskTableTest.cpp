// The task table window on a real hive: its rows, opening a slot from it and
// the report's two refusals. Printing for real is tested under tests/print.

#include "MainControls.h"
#include "ProgramWindows.h"
#include "TaskTableWindow.h"
#include "TextFitting.h"
#include "WindowTestSupport.h"
#include "store/ValueNames.h"

#include <QAction>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTextBlock>
#include <QTextEdit>
#include <QtTest>

using namespace plumtick;
using test::WindowRig;

namespace {

// Collects the texts of one column for every row of the grid; each row must have an item in that
// column, since item() is used without a check.
QStringList column(const TaskTableWindow& table, int column)
{
    QStringList texts;
    for (int row = 0; row < table.taskGrid->rowCount(); ++row)
        texts << table.taskGrid->item(row, column)->text();
    return texts;
}

// The grid has ten rows in these tests, filled or not, so an expected column is padded with empty
// texts up to ten; a list of ten or more is returned as it is.
QStringList padded(QStringList texts)
{
    while (texts.size() < 10)
        texts << QString();
    return texts;
}

// Centre of the row's message cell in viewport coordinates, which is where the mouse events below
// are sent.
QPoint rowCentre(const TaskTableWindow& table, int row)
{
    return table.taskGrid->visualItemRect(table.taskGrid->item(row, 1)).center();
}

// A plain click first makes the row current, then the double click opens it, as a user's mouse
// would.
void doubleClickRow(const TaskTableWindow& table, int row)
{
    QWidget* viewport = table.taskGrid->viewport();
    QTest::mouseClick(viewport, Qt::LeftButton, {}, rowCentre(table, row));
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, rowCentre(table, row));
}

// Arms a slot by giving it the time 23:00:00 and a message, every other field keeping its default;
// a message stored without a time, as some tests do, leaves a slot unarmed.
void armSlot(RegKey& key, int slot, const std::string& message)
{
    test::storeSlot(key, slot, {.time = "23:00:00", .message = message});
}

// The report's indents in the document's units (pixels at the screen's dpi).
qreal pointsInDocument(int points)
{
    // Points become document units through the screen's rounded vertical dpi: at 96 dpi, 20 points
    // give 20 × 96 / 72 ≈ 26.67, and the integer product is taken before the division by 72.0.
    return points * qRound(QGuiApplication::primaryScreen()->logicalDotsPerInchY()) / 72.0;
}

} // namespace

class TaskTableTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init() { test::failOnUnexpectedWarnings(); }

    void armedSlotsFillTheRowsInOrder();
    void openingARowLoadsItsSlot_data();
    void openingARowLoadsItsSlot();
    void emptyRowOpensNothing();
    void taskTextsFollowTheLanguage_data();
    void taskTextsFollowTheLanguage();
    void longMessageIsCutWhereTheMainWindowsFontReachesTheColumn();
    void fittingGivesWhatMeasuringEveryPrefixGave();
    void aLongMessageOfNarrowCharactersTakesFewMeasurements();
    void printingWithoutMessagesWarns();
    void printingWithoutAPrinterWarns();
};

// No print server answers this test: the system has no default printer.
void TaskTableTest::initTestCase()
{
    // initTestCase runs once before the first test, so every test in this class, the printing ones
    // included, sees the server pointed at a socket that nothing serves.
    qputenv("CUPS_SERVER", qgetenv("XDG_RUNTIME_DIR") + "/no-cups-here.sock");
}

void TaskTableTest::armedSlotsFillTheRowsInOrder()
{
    WindowRig rig;
    RegKey key = rig.prepareKey();
    // Slots 2, 5 and 9 are armed with gaps between them, to show that the rows list them in slot
    // order with no empty rows in between.
    armSlot(key, 2, "Kupić chleb");
    armSlot(key, 5, "Zadzwonić do banku");
    armSlot(key, 9, "Dentysta");
    key.writeText(valueName(stem::Message, 3), "Bez godziny"); // not armed
    rig.start();
    TaskTableWindow table(rig.main->context());
    connectTaskTable(table, *rig.main);
    // Where the table centred over it fits on the screen.
    rig.main->move(130, 150);
    table.setCentreOver(rig.main.get());
    table.show();

    // Slot numbers and messages are each shown after one leading space.
    QCOMPARE(column(table, 0), padded({" 2", " 5", " 9"}));
    QCOMPARE(column(table, 1), padded({" Kupić chleb", " Zadzwonić do banku", " Dentysta"}));
    // The centres of the two frames may differ by at most 2 pixels, x and y together.
    QVERIFY(
        (table.frameGeometry().center() - rig.main->frameGeometry().center()).manhattanLength() <=
        2);

    // The rows follow the hive at the next showing, not before.
    table.hide();
    key.deleteValue(valueName(stem::Time, 5));
    armSlot(key, 1, "Rano");
    // While the table is hidden, its first row still shows slot 2 although slot 1 is now armed.
    QCOMPARE(column(table, 0).first(), QStringLiteral(" 2"));
    table.show();
    // Shown again: slot 5 lost its time and is gone, and slot 1 comes first.
    QCOMPARE(column(table, 0), padded({" 1", " 2", " 9"}));
    QCOMPARE(column(table, 1), padded({" Rano", " Kupić chleb", " Dentysta"}));
}

void TaskTableTest::openingARowLoadsItsSlot_data()
{
    // Each row pairs one way of opening with one state of the main window, so the two runs cover
    // both openers and both states.
    QTest::addColumn<bool>("byEnter");
    QTest::addColumn<bool>("mainHidden");
    QTest::newRow("double click, main window in the tray") << false << true;
    QTest::newRow("Enter, main window open") << true << false;
}

void TaskTableTest::openingARowLoadsItsSlot()
{
    QFETCH(bool, byEnter);
    QFETCH(bool, mainHidden);
    WindowRig rig;
    RegKey key = rig.prepareKey();
    armSlot(key, 2, "Kupić chleb");
    armSlot(key, 5, "Zadzwonić do banku");
    armSlot(key, 9, "Dentysta");
    rig.start();
    if (mainHidden)
        rig.main->hide();
    TaskTableWindow table(rig.main->context());
    connectTaskTable(table, *rig.main);
    table.show();
    // Spies on the grid's own activated signal, checked in the Enter case below.
    QSignalSpy activated(table.taskGrid, &QAbstractItemView::activated);

    if (byEnter) {
        // Row 1 is slot 5, the second of the armed slots 2, 5 and 9; the click selects it before
        // Return is pressed.
        QTest::mouseClick(table.taskGrid->viewport(), Qt::LeftButton, {}, rowCentre(table, 1));
        QTest::keyClick(table.taskGrid, Qt::Key_Return);
    } else {
        doubleClickRow(table, 1);
    }

    // Opening a row hides the table and shows the main window, even one that was in the tray, with
    // slot 5 loaded into the editor.
    QVERIFY(!table.isVisible());
    QVERIFY(rig.main->isVisible());
    QCOMPARE(rig.main->currentSlot(), 5);
    QCOMPARE(controlsOf(*rig.main).messageBox->toPlainText(), QStringLiteral("Zadzwonić do banku"));
    if (byEnter)
        QCOMPARE(activated.count(), 0); // the grid does nothing else with it
    QCOMPARE(rig.modals.alerts, QStringList());

    // The selected row survives the next showing.
    table.show();
    // Both the table's remembered row and the grid's current row are still 1 after the table is
    // shown again.
    QCOMPARE(table.selectedRow(), 1);
    QCOMPARE(table.taskGrid->currentRow(), 1);
}

void TaskTableTest::emptyRowOpensNothing()
{
    WindowRig rig;
    RegKey key = rig.prepareKey();
    // Slot 4 has only a message, so no row of the table is filled.
    key.writeText(valueName(stem::Message, 4), "Bez godziny"); // not armed
    rig.start();
    rig.main->hide();
    TaskTableWindow table(rig.main->context());
    connectTaskTable(table, *rig.main);
    table.show();

    QCOMPARE(column(table, 0), padded({}));
    QCOMPARE(column(table, 1), padded({}));
    // Rows 0 and 3 are both empty: neither double clicks nor Enter open anything.
    doubleClickRow(table, 0);
    doubleClickRow(table, 3);
    QTest::keyClick(table.taskGrid, Qt::Key_Enter);
    // The table stays open, the hidden main window stays hidden and the current slot is still the
    // first.
    QVERIFY(table.isVisible());
    QVERIFY(!rig.main->isVisible());
    QCOMPARE(rig.main->currentSlot(), 1);
}

void TaskTableTest::taskTextsFollowTheLanguage_data()
{
    QTest::addColumn<Language>("language");
    QTest::addColumn<QStringList>("texts");
    // Expected rows for a shutdown slot, a program slot and a slot with both set; programs are
    // named without their folder or extension, whichever separator the path uses.
    QTest::newRow("Polish") << Language::Polish
                            << QStringList{" Wyłącz komputer.", " Uruchom notepad",
                                           " Uruchom gedit"};
    QTest::newRow("English") << Language::English
                             << QStringList{" Shutting off your computer !", " Run notepad",
                                            " Run gedit"};
}

void TaskTableTest::taskTextsFollowTheLanguage()
{
    QFETCH(Language, language);
    QFETCH(QStringList, texts);
    WindowRig rig;
    RegKey key = rig.prepareKey();
    armSlot(key, 1, "");
    key.writeFlag(valueName(stem::Shutdown, 1), true);
    armSlot(key, 2, "Notatki");
    // Slot 2's program is shown in place of its message.
    key.writeText(valueName(stem::Program, 2), "C:\\Windows\\notepad.exe");
    // Both stored: the program wins.
    armSlot(key, 3, "");
    key.writeFlag(valueName(stem::Shutdown, 3), true);
    key.writeText(valueName(stem::Program, 3), "/usr/bin/gedit");
    rig.start();
    // The language changes after start but before the table opens, and the rows are written in it.
    rig.catalogue.setLanguage(language);
    TaskTableWindow table(rig.main->context());
    connectTaskTable(table, *rig.main);
    table.show();

    QCOMPARE(column(table, 1), padded(texts));
}

void TaskTableTest::longMessageIsCutWhereTheMainWindowsFontReachesTheColumn()
{
    // Eight repeats of a 39-character sentence make 312 characters, far wider than the column.
    const QString message = QStringLiteral("Zadzwonić do banku w sprawie przelewu. ").repeated(8);
    WindowRig rig;
    RegKey key = rig.prepareKey();
    armSlot(key, 1, message.toStdString());
    rig.start();
    TaskTableWindow table(rig.main->context());
    connectTaskTable(table, *rig.main);
    table.show();

    const QString shown = table.taskGrid->item(0, 1)->text();
    QVERIFY2(shown.startsWith(QLatin1Char(' ')) && shown.endsWith(QStringLiteral(" ...")),
             qPrintable(shown));
    // Strips the leading space and the four characters of " ..." to leave the part of the message
    // that is shown.
    const QString prefix = shown.mid(1).chopped(4);
    QVERIFY(message.startsWith(prefix));
    // Measured with the main window's font, not the grid's: the prefix is
    // the shortest that reaches 680 pixels plus the width of " ...".
    const QFontMetrics metrics(rig.main->font());
    const int limit = 680 + metrics.horizontalAdvance(QStringLiteral(" ..."));
    QVERIFY(metrics.horizontalAdvance(prefix) >= limit);
    // Dropping the last character falls under the limit, so the cut comes no character late.
    QVERIFY(metrics.horizontalAdvance(prefix.chopped(1)) < limit);
}

// The fit as it was made before: every beginning of the text measured in
// turn until one reaches the limit.
std::string fitByEveryPrefix(std::string_view text, int width, const MeasureText& measure)
{
    // The limit is the column width plus the ellipsis width, and a text whose whole width is
    // within it is kept without an ellipsis.
    const int limit = width + measure(FitEllipsis);
    if (measure(text) <= limit)
        return std::string(text);
    size_t end = 0;
    // Each pass measures the prefix taken so far and, while it is under the limit, adds one whole
    // UTF-8 sequence; the loop stops at the first prefix that reaches the limit or at the end of
    // the text.
    while (end < text.size() && measure(text.substr(0, end)) < limit) {
        const auto lead = static_cast<unsigned char>(text[end]);
        // The sequence length comes from the lead byte's high bits: 0xE2 masked with 0xF0 gives
        // 0xE0, so 3 bytes; continuation bytes and invalid lead bytes count as 1.
        const size_t length = (lead & 0xE0) == 0xC0   ? 2
                              : (lead & 0xF0) == 0xE0 ? 3
                              : (lead & 0xF8) == 0xF0 ? 4
                                                      : 1;
        // A sequence cut off at the end of the text is taken only as far as the bytes that remain.
        end += std::min(length, text.size() - end);
    }
    // The ellipsis is added even when the loop ran to the end of the text, since the whole text
    // was already found too wide.
    return std::string(text.substr(0, end)) + std::string(FitEllipsis);
}

// With the main window's real font, on texts of every kind near and past the
// column's width.
void TaskTableTest::fittingGivesWhatMeasuringEveryPrefixGave()
{
    WindowRig rig;
    rig.start();
    // Both fits use this same measure, so any difference between them comes from the fitting
    // alone.
    const MeasureText measure = canvasMeasure(rig.main.get());
    const QString softHyphen(QChar(0x00AD));
    const QStringList pieces = {
        QStringLiteral("Zadzwonić do banku w sprawie przelewu. "),
        QStringLiteral("AVAVAV To. Ty. WAW ffi fl "),
        QStringLiteral("ilililil|:;.,' "),
        QStringLiteral("WWWWMMMM@@@@ "),
        QStringLiteral("zażółć gęślą jaźń ZAŻÓŁĆ "),
        QStringLiteral("e\u0301a\u0300o\u0302 "), // combining accents
        QStringLiteral("\u65e5\u672c\u8a9e \u0645\u0631\u062d\u0628\u0627 "),
        QStringLiteral("\U0001F600\U0001F44D\U0001F3FD "),
        QStringLiteral("tab\tstop\t "),
        softHyphen + QStringLiteral("ab") + softHyphen + QStringLiteral("ci") + softHyphen,
    };
    // Beside the empty text and a short one, a text whose bytes are not all valid UTF-8 and that
    // ends in a cut-off sequence.
    std::vector<std::string> texts = {"", "Kupić chleb", "\xC5\x82\xFF\x80 broken \xE2\x82"};
    for (const QString& piece : pieces)
        for (const int times : {1, 7, 15, 30, 90})
            texts.push_back(piece.repeated(times).toStdString());
    // At width 0 the limit is the ellipsis width alone.
    for (const int width : {680, 120, 0})
        for (const auto& text : texts)
            QCOMPARE(QString::fromStdString(fitToWidth(text, width, measure)),
                     QString::fromStdString(fitByEveryPrefix(text, width, measure)));
    // Widths a few pixels apart, so that each character in turn is the one
    // that reaches the limit.
    const std::string sentence = (pieces.at(0) + pieces.at(1) + pieces.at(4)).toStdString();
    // Steps of 3 pixels from 0 to 699 over one long sentence mixing three of the pieces.
    for (int width = 0; width < 700; width += 3)
        QCOMPARE(QString::fromStdString(fitToWidth(sentence, width, measure)),
                 QString::fromStdString(fitByEveryPrefix(sentence, width, measure)));
}

// 20 000 soft hyphens, each next to nothing wide: the fit measures a few
// dozen times, where measuring every beginning took tens of seconds.
void TaskTableTest::aLongMessageOfNarrowCharactersTakesFewMeasurements()
{
    // Each U+00AD takes two bytes in UTF-8, so the message is 40 000 bytes long.
    const std::string message = QString(20000, QChar(0x00AD)).toStdString();
    WindowRig rig;
    RegKey key = rig.prepareKey();
    armSlot(key, 1, message);
    rig.start();

    int measurements = 0;
    const MeasureText measure = canvasMeasure(rig.main.get());
    // Counts each call of the measure and passes its result through unchanged.
    const std::string fitted = fitToWidth(message, 680, [&](std::string_view text) {
        ++measurements;
        return measure(text);
    });
    QVERIFY2(measurements <= 40, qPrintable(QString::number(measurements)));
    // The fit is either a prefix of the message or a prefix with the ellipsis appended.
    QVERIFY(message.starts_with(fitted) ||
            (fitted.ends_with(FitEllipsis) &&
             message.starts_with(fitted.substr(0, fitted.size() - FitEllipsis.size()))));

    TaskTableWindow table(rig.main->context());
    connectTaskTable(table, *rig.main);
    table.show();
    // The cell holds a space followed by exactly this fit, so the table fits at 680 with the main
    // window's measure.
    QCOMPARE(table.taskGrid->item(0, 1)->text(),
             QStringLiteral(" ") + QString::fromStdString(fitted));
}

void TaskTableTest::printingWithoutMessagesWarns()
{
    WindowRig rig;
    RegKey key = rig.prepareKey();
    // Slot 1 only shuts down and slot 2 only runs a program: both are armed, but neither has a
    // message for the report.
    armSlot(key, 1, "");
    key.writeFlag(valueName(stem::Shutdown, 1), true);
    armSlot(key, 2, "");
    key.writeText(valueName(stem::Program, 2), "/usr/bin/gedit");
    rig.start();
    TaskTableWindow table(rig.main->context());
    connectTaskTable(table, *rig.main);
    table.show();

    table.printAction->trigger();
    // Printing is refused when no slot has a message.
    QCOMPARE(rig.modals.alerts, QStringList{"Tabela jest pusta ..."});
}

void TaskTableTest::printingWithoutAPrinterWarns()
{
    WindowRig rig;
    RegKey key = rig.prepareKey();
    armSlot(key, 2, "Kupić chleb");
    // Slot 5 is not armed, yet its message appears in the report, with its CRLF turned into one
    // line break.
    key.writeText(valueName(stem::Message, 5), "Zadzwonić\r\ndo banku"); // not armed
    rig.start();
    TaskTableWindow table(rig.main->context());
    connectTaskTable(table, *rig.main);
    table.show();

    const QString cannotPrint =
        QStringLiteral("Operacja wydruku nie może zostać zrealizowana. Powód nieznany.");
    // With no printer the print fails with an alert, but the report text is still built.
    table.printAction->trigger();
    QCOMPARE(rig.modals.alerts, QStringList{cannotPrint});
    // The report starts with two empty lines, followed by each slot's numbered heading and its
    // message.
    QCOMPARE(
        table.reportText->toPlainText(),
        QStringLiteral("\n\nZadanie nr 2:\nKupić chleb\n\nZadanie nr 5:\nZadzwonić\ndo banku\n"));
    // The first block carries a 20-point indent and a 20-point right margin.
    QTextBlockFormat format = table.reportText->document()->firstBlock().blockFormat();
    QCOMPARE(format.textIndent(), pointsInDocument(20));
    QCOMPARE(format.rightMargin(), pointsInDocument(20));

    // Each print indents a step further.
    table.printAction->trigger();
    QCOMPARE(rig.modals.alerts, (QStringList{cannotPrint, cannotPrint}));
    // After the second print the last block shows 40 points, 20 more than the first print gave.
    format = table.reportText->document()->lastBlock().blockFormat();
    QCOMPARE(format.textIndent(), pointsInDocument(40));
    QCOMPARE(format.rightMargin(), pointsInDocument(40));
}

// QTEST_MAIN supplies main for this test class, and the moc include builds the Q_OBJECT code for a
// class declared in this .cpp file.
QTEST_MAIN(TaskTableTest)
#include "TaskTableTest.moc"
