/*
 * Checks that putting English in force through the language step turns the captions, hints, titles
 * and spoken names of the program's windows into English and leaves no Polish text. It also checks
 * that the main window's editor header shifts only once, that choosing a language from the menu
 * stores it (and that Polish ends the program), and that a main window built late looks like one
 * built at start-up. AllWindows builds every window on one WindowRig and hands them to a
 * LanguageStep. The data table and shown() check single captions, while textsOf and looksPolish
 * sweep whole windows. Each test calls captionStep(2) before makeLateControls, so late controls
 * are made with English already in force.
 */
#include "AboutDialog.h"
#include "CalendarWindow.h"
#include "LanguageStep.h"
#include "MainControls.h"
#include "OptionsDialog.h"
#include "PasswordPrompt.h"
#include "PictureButton.h"
#include "ProgramWindows.h"
#include "TaskTableWindow.h"
#include "WebLinks.h"
#include "WindowTestSupport.h"
#include "store/ValueNames.h"

#include <QAccessible>
#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QRegularExpression>
#include <QSystemTrayIcon>
#include <QtTest>

using namespace plumtick;

namespace {

// Every window of the program, made in the start-up order on one rig.
struct AllWindows {
    // rested: the main window was sent to the tray before, so none opens.
    explicit AllWindows(bool rested = false)
    {
        // The flag is written before start(), so the main window starts without its contents
        // (checked by contentsBuilt() in aWindowFirstShownLaterLooksTheSame).
        if (rested)
            rig.prepareKey().writeFlag(global::FirstStart, true);
        rig.start();
        // The other windows are made only after rig.start(), because each one takes the main
        // window's context or hive.
        table = std::make_unique<TaskTableWindow>(rig.main->context());
        connectTaskTable(*table, *rig.main);
        options = std::make_unique<OptionsDialog>(rig.main->context());
        connectOptions(*options, *rig.main);
        calendar = std::make_unique<CalendarWindow>(rig.main->context());
        connectCalendar(*calendar, *rig.main);
        // The links get a test that answers false every time.
        links.setConnectedTest([] { return false; });
        about = std::make_unique<AboutDialog>(rig.catalogue);
        connectWebLinks(links, *rig.main);
        connectAbout(*about, links);
        prompt = std::make_unique<PasswordPrompt>(rig.main->hive());
        // The language step receives every window whose captions it rewrites, plus a callback that
        // refreshes the link captions. The lambda holds this, so an AllWindows must stay where it
        // was built.
        language = std::make_unique<LanguageStep>(
            rig.main->context(),
            QList<QWidget*>{rig.main.get(), rig.alert.get(), rig.note.get(), rig.question.get(),
                            table.get(), options.get(), calendar.get(), about.get(), prompt.get()},
            [this] { links.addressCaptions(); });
        connectLanguageStep(*language, *rig.main);
    }

    // The windows that make their controls when first needed make them now,
    // after the language step, as they do in a run.
    void makeLateControls()
    {
        // Called after captionStep, so these controls are created with the language already in
        // force, as happens in a run.
        rig.main->ensureContents();
        rig.alert->ensureContents();
        rig.note->ensureContents();
        rig.question->ensureContents();
    }

    // Looks a window up by object name and returns nullptr for an unknown name, which the caller
    // reports through QVERIFY2. The alert box and the password prompt are not searched.
    QWidget* window(const QString& name) const
    {
        for (QWidget* w : QList<QWidget*>{rig.main.get(), rig.note.get(), rig.question.get(),
                                          table.get(), options.get(), calendar.get(), about.get()})
            if (w->objectName() == name)
                return w;
        return nullptr;
    }

    test::WindowRig rig;
    WebLinks links{rig.catalogue, rig.desktop};
    std::unique_ptr<TaskTableWindow> table;
    std::unique_ptr<OptionsDialog> options;
    std::unique_ptr<CalendarWindow> calendar;
    std::unique_ptr<AboutDialog> about;
    std::unique_ptr<PasswordPrompt> prompt;
    std::unique_ptr<LanguageStep> language;
};

// What a control shows: its text, its hint or its title.
QString shown(QObject* control, const QString& what)
{
    // The order matters. "hint" reads the tooltip of any control; otherwise a menu always answers
    // with its title, so a "text" row for a menu compares the menu's title.
    if (what == QLatin1String("hint"))
        return control->property("toolTip").toString();
    if (auto* menu = qobject_cast<QMenu*>(control))
        return menu->title();
    if (what == QLatin1String("title"))
        return control->property("windowTitle").toString();
    // What a screen reader says for it.
    if (what == QLatin1String("spoken"))
        return QAccessible::queryAccessibleInterface(control)->text(QAccessible::Name);
    // For a control with no "text" property, the invalid QVariant gives an empty string, so the
    // comparison fails instead of crashing.
    return control->property("text").toString();
}

// Everything a person can see of a window's controls and menus, one line
// each, by object name.
QStringList appearance(QWidget* window)
{
    // Builds one line per named object: its name, then for widgets position, size and visibility,
    // for actions checked and enabled, and finally five generic properties. Unnamed objects are
    // skipped because they cannot be matched between two windows.
    QStringList lines;
    for (QObject* child : window->findChildren<QObject*>()) {
        if (child->objectName().isEmpty())
            continue;
        QString line = child->objectName();
        if (auto* widget = qobject_cast<QWidget*>(child))
            line += QStringLiteral(" %1,%2 %3x%4 %5")
                        .arg(widget->x())
                        .arg(widget->y())
                        .arg(widget->width())
                        .arg(widget->height())
                        .arg(widget->isVisible());
        if (auto* action = qobject_cast<QAction*>(child))
            line += QStringLiteral(" %1 %2").arg(action->isChecked()).arg(action->isEnabled());
        // A property an object lacks reads as an empty string, so every line carries the same
        // fields whatever the object's type.
        for (const char* property : {"text", "toolTip", "title", "checked", "enabled"})
            line += QLatin1Char(' ') + child->property(property).toString();
        lines << line;
    }
    // Sorting makes two windows compare equal even when their children were created in a different
    // order.
    lines.sort();
    return lines;
}

// A text a Polish reader wrote: a Polish letter, or one of the program's
// Polish caption words that has none. The author's name stays as it is.
bool looksPolish(QString text)
{
    // The author's surname is removed first, since its Polish letter would otherwise flag every
    // text that names the author.
    text.remove(QStringLiteral("Śliwa"));
    // Any single Polish diacritic, upper or lower case, is enough. The static regex is compiled
    // once for all calls.
    static const QRegularExpression letters(QStringLiteral("[ąćęłńóśźżĄĆĘŁŃÓŚŹŻ]"));
    if (text.contains(letters))
        return true;
    // Polish captions written without diacritics, matched as whole words and case-sensitively. For
    // example, "Zapisz F12" splits into "Zapisz" and "F12"; "Zapisz" is in the list, so the text
    // counts as Polish, while "Save F12" does not.
    static const QStringList words = {
        QStringLiteral("Archiwum"),    QStringLiteral("Archiwizuj"),
        QStringLiteral("autora"),      QStringLiteral("Codziennie"),
        QStringLiteral("Dni"),         QStringLiteral("dnia"),
        QStringLiteral("Dotacja"),     QStringLiteral("Drukuj"),
        QStringLiteral("Edycja"),      QStringLiteral("Godzina"),
        QStringLiteral("Haslo"),       QStringLiteral("Jutro"),
        QStringLiteral("Kalendarz"),   QStringLiteral("Klik"),
        QStringLiteral("komputer"),    QStringLiteral("lub"),
        QStringLiteral("Minimalizuj"), QStringLiteral("Nie"),
        QStringLiteral("nr"),          QStringLiteral("Opcje"),
        QStringLiteral("Plik"),        QStringLiteral("Pomoc"),
        QStringLiteral("programie"),   QStringLiteral("przypomnienia"),
        QStringLiteral("Przypomnij"),  QStringLiteral("Tabela"),
        QStringLiteral("Tak"),         QStringLiteral("Uruchom"),
        QStringLiteral("Zadania"),     QStringLiteral("Zadanie"),
        QStringLiteral("Zamknij"),     QStringLiteral("Zapisz"),
        QStringLiteral("Zegar"),       QStringLiteral("Pn"),
        QStringLiteral("Wt"),          QStringLiteral("Cz"),
        QStringLiteral("Pt"),          QStringLiteral("Nd"),
    };
    // Splitting on runs of non-word characters turns "Time of ... :)" into "Time" and "of", so
    // punctuation never hides a word.
    static const QRegularExpression nonWord(QStringLiteral("\\W+"));
    for (const QString& word : text.split(nonWord, Qt::SkipEmptyParts))
        if (words.contains(word))
            return true;
    return false;
}

// Every text a person can meet in a window: its title, and the texts, hints,
// titles, accessible names and list entries of everything in it.
QStringList textsOf(QWidget* window)
{
    // Each entry reads "objectName kind: text". Empty texts are skipped, so a blank caption
    // neither counts as a text nor as Polish.
    QStringList texts;
    const auto add = [&texts](QObject* object, const char* what, const QString& text) {
        if (!text.isEmpty())
            texts
                << QStringLiteral("%1 %2: %3").arg(object->objectName(), QLatin1String(what), text);
    };
    add(window, "title", window->windowTitle());
    QList<QObject*> objects = window->findChildren<QObject*>();
    // The window goes first in the list, so its own hint, accessible name and "text" property are
    // checked as well as its title.
    objects.prepend(window);
    for (QObject* object : objects) {
        if (auto* widget = qobject_cast<QWidget*>(object)) {
            add(object, "hint", widget->toolTip());
            add(object, "name", widget->accessibleName());
            add(object, "description", widget->accessibleDescription());
        }
        if (auto* menu = qobject_cast<QMenu*>(object))
            add(object, "title", menu->title());
        if (auto* action = qobject_cast<QAction*>(object)) {
            add(object, "hint", action->toolTip());
        }
        // Every entry of a combo box is checked, not only the one currently shown.
        if (auto* combo = qobject_cast<QComboBox*>(object))
            for (int i = 0; i < combo->count(); ++i)
                add(object, "entry", combo->itemText(i));
        // Labels, buttons and actions all expose "text". canConvert keeps out objects whose
        // property is not text-like.
        const QVariant text = object->property("text");
        if (text.canConvert<QString>())
            add(object, "text", text.toString());
    }
    return texts;
}

} // namespace

class EnglishCaptionsTest : public QObject {
    Q_OBJECT
private slots:
    void everyCaptionIsEnglish_data();
    void everyCaptionIsEnglish();
    void noPolishWordInAnyWindow();
    void theEditorHeaderMovesLeftOnce();
    void choosingALanguage();
    void aWindowFirstShownLaterLooksTheSame();
};

// Each row names a window and a control by object name (an empty control means the window itself),
// what to read, and the expected English. The last rows are texts that read the same in both
// languages.
void EnglishCaptionsTest::everyCaptionIsEnglish_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("english");
    const char* rows[][4] = {
        {"MainForm", "Label4", "text", "Time of"},
        {"MainForm", "Label9", "text", "reminder ..."},
        {"MainForm", "Opcje1", "text", "Options"},
        {"MainForm", "Opcje2", "text", "Options"},
        {"MainForm", "Pomoc1", "text", "Help"},
        {"MainForm", "Zadania1", "text", "To Do Table F7"},
        {"MainForm", "Tabela2", "text", "To Do Table"},
        {"MainForm", "Oprogramie1", "text", "About"},
        {"MainForm", "Oprogramie2", "text", "About"},
        {"MainForm", "Koniec1", "text", "Shut Down"},
        {"MainForm", "Koniec2", "text", "Shut Down"},
        {"MainForm", "RadioButton3", "text", "Once"},
        {"MainForm", "RadioButton1", "text", "Every day"},
        {"MainForm", "RadioButton2", "text", "Days:"},
        {"MainForm", "NoweZadanie1", "text", "New Task"},
        {"MainForm", "Plik1", "text", "File"},
        {"MainForm", "Label3", "text", "Run application ..."},
        {"MainForm", "BitBtn2", "text", "Save F12"},
        {"MainForm", "BitBtn1", "text", "Minimize"},
        {"MainForm", "CheckBox1", "text", " Mon"},
        {"MainForm", "CheckBox2", "text", " Tue"},
        {"MainForm", "CheckBox3", "text", " Wed"},
        {"MainForm", "CheckBox4", "text", " Thu"},
        {"MainForm", "CheckBox5", "text", " Fri"},
        {"MainForm", "CheckBox6", "text", " Sat"},
        {"MainForm", "CheckBox7", "text", " Sun"},
        {"MainForm", "Image202", "hint", "Shut down the computer"},
        {"MainForm", "Image3", "hint", "Clock is ticking ... :)"},
        {"MainForm", "Archiwum1", "text", "Archives"},
        {"MainForm", "Label1", "hint", "Change ..."},
        {"MainForm", "Darowizna1", "text", "Donate to the author"},
        {"MainForm", "Panel14", "hint", "Task No. 1"},
        {"MainForm", "Panel18", "hint", "Task No. 5"},
        {"MainForm", "Panel23", "hint", "Task No. 10"},
        {"MainForm", "Panel14", "spoken", "Task No. 1, empty"},
        {"MainForm", "Panel23", "spoken", "Task No. 10, empty"},
        {"MainForm", "Zapisz1", "text", "Save ..."},
        {"MainForm", "Otworz1", "text", "Open ..."},
        {"MainForm", "UsunZadania1", "text", "Remove all Tasks"},
        {"MainForm", "Image6", "hint", "Remove Task"},
        {"AboutForm", "", "title", "About"},
        {"AboutForm", "Label3", "text", "Donate to the author"},
        {"AboutForm", "Label4", "text", "Please help me to continue by giving me a donation."},
        {"AskAlertForm", "BitBtn2", "text", "Yes"},
        {"AskAlertForm", "BitBtn1", "text", "No"},
        {"TabelaForm", "", "title", "To do ...   Edit Task - DblClick or Enter Key"},
        {"CalendarForm", "", "title", "Calendar   DblClick or Enter Key - choose day"},
        {"CalendarForm", "instructionLabel", "text", "DblClick or Enter Key - choose day"},
        {"CalendarForm", "Panel74", "text", "Mon"},
        {"CalendarForm", "Panel75", "text", "Tue"},
        {"CalendarForm", "Panel76", "text", "Wed"},
        {"CalendarForm", "Panel78", "text", "Thu"},
        {"CalendarForm", "Panel79", "text", "Fri"},
        {"CalendarForm", "Panel80", "text", "Sat"},
        {"CalendarForm", "Panel81", "text", "Sun"},
        {"OptionsForm", "", "title", "Options"},
        {"OptionsForm", "CheckBox2", "text", " Archive Tasks"},
        {"OptionsForm", "BitBtn1", "text", "Archives"},
        {"OptionsForm", "BitBtn2", "text", "Check"},
        {"OptionsForm", "Label3", "text", "Smooth opening message window:"},
        {"OptionsForm", "RadioButton1", "text", " 24-hour clock (e.g. 17:45)"},
        {"OptionsForm", "RadioButton2", "text", " 12-hour clock (e.g. 01:45)"},
        {"OptionsForm", "CheckBox1", "text", " Block access to the console:"},
        {"OptionsForm", "Label1", "text", "Password:"},
        {"OptionsForm", "Label2", "text", "Verify:"},
        {"OptionsForm", "BitBtn3", "text", "Save"},
        {"WiadomoscForm", "Image1", "hint", "Close"},
        {"WiadomoscForm", "Image2", "hint", "Remind me again in ..."},
        {"WiadomoscForm", "za1h1", "text", "1 hrs."},
        {"WiadomoscForm", "za3h1", "text", "3 hrs."},
        {"WiadomoscForm", "za6h1", "text", "6 hrs."},
        {"WiadomoscForm", "jutro1", "text", "Tomorrow"},
        // What stays the same in both languages.
        {"WiadomoscForm", "za30min1", "text", "30 min."},
        {"MainForm", "Polski1", "text", "PL"},
        {"MainForm", "English1", "text", "EN"},
        {"MainForm", "Plumtick", "text", "Plumtick"},
        {"TabelaForm", "Drukuj1", "text", "Print"},
    };
    // The row name "window.control what" is passed as UTF-8 bytes, because newRow takes a char
    // pointer.
    for (const auto& row : rows)
        QTest::newRow(QStringLiteral("%1.%2 %3").arg(row[0], row[1], row[2]).toUtf8().constData())
            << QString::fromUtf8(row[0]) << QString::fromUtf8(row[1]) << QString::fromUtf8(row[2])
            << QString::fromUtf8(row[3]);
}

void EnglishCaptionsTest::everyCaptionIsEnglish()
{
    QFETCH(QString, window);
    QFETCH(QString, control);
    QFETCH(QString, what);
    QFETCH(QString, english);
    // Each row gets a fresh set of windows, so one row's language state cannot leak into the next.
    AllWindows all;
    // Step 2 is the one that puts English in force; theEditorHeaderMovesLeftOnce shows that step 1
    // leaves Polish.
    all.language->captionStep(2);
    all.makeLateControls();
    QWidget* w = all.window(window);
    QVERIFY2(w, qPrintable(window));
    // An empty control name targets the window itself, as in the title rows.
    QObject* target = control.isEmpty() ? w : w->findChild<QObject*>(control);
    QVERIFY2(target, qPrintable(control));
    QCOMPARE(shown(target, what), english);
}

// With English in force, every window, menu and control shown, built late or
// early, speaks English.
void EnglishCaptionsTest::noPolishWordInAnyWindow()
{
    AllWindows all;
    all.language->captionStep(2);
    all.makeLateControls();
    // Shown as the user meets them: the main window with its slot loaded
    // again, the calendar at its month, the About window with its notice.
    all.rig.main->hide();
    all.rig.main->show();
    all.calendar->open();
    all.about->show();
    QList<QWidget*> windows{all.rig.main.get(),     all.rig.alert.get(), all.rig.note.get(),
                            all.rig.question.get(), all.table.get(),     all.options.get(),
                            all.calendar.get(),     all.about.get(),     all.prompt.get()};
    // The tray menu is checked only when the tray icon has one.
    if (QMenu* trayMenu = all.rig.main->trayIcon()->contextMenu())
        windows << trayMenu;
    QStringList polish;
    for (QWidget* window : windows) {
        QVERIFY(window);
        const QStringList texts = textsOf(window);
        // Every window must yield more than one text, so a window that shows nothing cannot pass
        // the Polish check without actually being examined.
        QVERIFY2(texts.size() > 1, qPrintable(window->objectName()));
        for (const QString& text : texts)
            if (looksPolish(text))
                polish << window->objectName() + QStringLiteral("/") + text;
    }
    // On failure, the message lists every Polish text found, one per line, as window/object kind:
    // text.
    QVERIFY2(polish.isEmpty(), qPrintable(polish.join(QLatin1Char('\n'))));
}

void EnglishCaptionsTest::theEditorHeaderMovesLeftOnce()
{
    AllWindows all;
    MainWindow& main = *all.rig.main;
    // The right edge of the reminder label in Polish is recorded before any step, so it can be
    // compared after English is in force.
    const int polishRight = controlsOf(main).reminderLabel->geometry().right();
    // Step 1 keeps Polish: the header stays at x 0 and the label reads "Godzina".
    all.language->captionStep(1);
    QCOMPARE(controlsOf(main).headerPanel->x(), 0);
    QCOMPARE(controlsOf(main).timeOfLabel->text(), QStringLiteral("Godzina"));
    QVERIFY(!all.rig.catalogue.isEnglish());

    // Step 2 is run twice, and the header still moves left only once, to -43 rather than -86. The
    // reminder label keeps its Polish right edge, and "Time of" lines up with its left edge.
    all.language->captionStep(2);
    all.language->captionStep(2);
    QCOMPARE(controlsOf(main).headerPanel->x(), -43);
    QCOMPARE(controlsOf(main).reminderLabel->geometry().right(), polishRight);
    QCOMPARE(controlsOf(main).timeOfLabel->x(), controlsOf(main).reminderLabel->x());
    QVERIFY(controlsOf(main).englishAction->isChecked());
    QVERIFY(!controlsOf(main).polishAction->isChecked());
    QCOMPARE(main.windowTitle(), QStringLiteral("Plumtick 1.0.8"));
}

void EnglishCaptionsTest::choosingALanguage()
{
    AllWindows all;
    MainWindow& main = *all.rig.main;
    // "PL" while Polish is in force does nothing.
    controlsOf(main).polishAction->trigger();
    QVERIFY(!main.mainKey().exists(global::Language));
    QVERIFY(all.rig.modals.alerts.isEmpty());

    int endedForANewStart = 0;
    // This connection plays the part of the program's own wiring. Each result of choosePolish is
    // added to the counter, so the counter records how many times Polish ended the run for a new
    // start.
    QObject::connect(&main, &MainWindow::languageRequested, &main, [&](Language chosen) {
        if (chosen == Language::English)
            all.language->chooseEnglish();
        else
            endedForANewStart += all.language->choosePolish();
    });
    controlsOf(main).englishAction->trigger();
    // The stored Language value is 2 for English and 1 for Polish.
    QCOMPARE(main.mainKey().readNumber(global::Language), 2);
    QVERIFY(controlsOf(main).englishAction->isChecked());
    QVERIFY(controlsOf(main).startDateLink->text().startsWith(QStringLiteral("Begin from ")));

    // No quit has happened before Polish is chosen, so the single quit checked below comes from
    // that choice.
    QCOMPARE(all.rig.quits, 0);
    controlsOf(main).polishAction->trigger();
    QCOMPARE(main.mainKey().readNumber(global::Language), 1);
    QCOMPARE(all.rig.modals.alerts, QStringList{QStringLiteral("Uruchom program ponownie.")});
    QVERIFY(controlsOf(main).polishAction->isChecked());
    QVERIFY(!controlsOf(main).englishAction->isChecked());
    // The program ends as after "Zakończ": the tray icon goes and the event
    // loop is told to end, whatever windows are open.
    QCOMPARE(all.rig.quits, 1);
    QCOMPARE(endedForANewStart, 1);
    QVERIFY(!main.trayIcon()->isVisible());
}

// The main window of a start in the tray makes its controls when it is first
// shown, after the start-up's language, clock and address steps: it must show
// what the window made at start-up shows.
void EnglishCaptionsTest::aWindowFirstShownLaterLooksTheSame()
{
    // Two full rigs: one whose main window builds its contents at start-up, and one started from
    // the tray whose main window has not built them yet.
    AllWindows early;
    AllWindows late(true);
    QVERIFY(early.rig.main->contentsBuilt());
    QVERIFY(!late.rig.main->contentsBuilt());
    // Both rigs get the same start-up steps. The late window must take them in without being built
    // by them, as the next check confirms.
    for (AllWindows* all : {&early, &late}) {
        all->language->captionStep(2);
        all->options->applyCountryClock(true);
    }
    QVERIFY(!late.rig.main->contentsBuilt());
    // Both show their slot as loaded in the language in force.
    early.rig.main->hide();
    early.rig.main->show();
    late.rig.main->show();
    QVERIFY(QTest::qWaitForWindowExposed(late.rig.main.get()));
    // The comparison includes the geometry of every named control, so the late window must match
    // positions (the shifted header, for one) as well as texts.
    const QStringList seen = appearance(late.rig.main.get());
    QCOMPARE(seen, appearance(early.rig.main.get()));
    // The steps did reach it: English captions, the 12-hour clock, the
    // home address.
    QVERIFY(!seen.filter(QStringLiteral("Time of")).isEmpty());
    QVERIFY(late.rig.main->findChild<QWidget*>(QStringLiteral("RadioButton4"))->isVisible());
    QVERIFY(!controlsOf(*late.rig.main).homePageAction->text().isEmpty());
    // The window sizes must also match, since appearance lists only child objects.
    QCOMPARE(late.rig.main->size(), early.rig.main->size());
}

QTEST_MAIN(EnglishCaptionsTest)
#include "EnglishCaptionsTest.moc"
