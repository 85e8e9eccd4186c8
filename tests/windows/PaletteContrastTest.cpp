// The windows' texts and focus marks stay readable under whatever palette
// the desktop hands the program: the default one, a dark one and a
// high-contrast one (white on black). The palette is set as a platform theme
// sets it, before the windows are made, and the contrast is measured on the
// pixels the windows paint, as a person would see them.

#include "MainControls.h"
#include "OptionsDialog.h"
#include "PictureButton.h"
#include "ProgramWindows.h"
#include "TaskTableWindow.h"
#include "WindowTestSupport.h"
#include "language/ObjectNames.h"
#include "store/ValueNames.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QHash>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QTableWidget>
#include <QtTest>
#include <cmath>

using namespace plumtick;
using test::WindowRig;

namespace {

// WCAG 2's relative luminance and contrast ratio.
double luminance(QRgb rgb)
{
    const auto linear = [](int channel) {
        const double c = channel / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(qRed(rgb)) + 0.7152 * linear(qGreen(rgb)) + 0.0722 * linear(qBlue(rgb));
}

double contrast(QRgb a, QRgb b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QString colourName(QRgb rgb)
{
    return QColor(rgb).name();
}

// The area of a control as its window shows it, children and all.
QImage shot(QWidget* control, const QRect& area)
{
    QWidget* window = control->window();
    const QRect inWindow(control->mapTo(window, area.topLeft()), area.size());
    return window->grab(inWindow).toImage().convertToFormat(QImage::Format_RGB32);
}

QRgb commonest(const QImage& image)
{
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y)];
    QRgb best = 0;
    int bestCount = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > bestCount) {
            best = it.key();
            bestCount = it.value();
        }
    return best;
}

// The text's contrast: its background is the colour most of the area has,
// the text the pixel that stands out from it most (the core of a stroke).
struct TextMeasure {
    double ratio = 1;
    QRgb text = 0;
    QRgb background = 0;
};

TextMeasure measureText(const QImage& image)
{
    TextMeasure measure;
    measure.background = commonest(image);
    measure.text = measure.background;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const double ratio = contrast(image.pixel(x, y), measure.background);
            if (ratio > measure.ratio) {
                measure.ratio = ratio;
                measure.text = image.pixel(x, y);
            }
        }
    return measure;
}

// The label's part of a check box, a radio button or a push button, without
// the indicator or the bevel.
QRect labelArea(QAbstractButton* button)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    const QStyle::SubElement element =
        qobject_cast<QCheckBox*>(button)      ? QStyle::SE_CheckBoxContents
        : qobject_cast<QRadioButton*>(button) ? QStyle::SE_RadioButtonContents
                                              : QStyle::SE_PushButtonContents;
    return button->style()->subElementRect(element, &option, button);
}

// The focus mark: the pixels that change when the keyboard brings the focus
// to the control (and a margin around it). It must stand out at least 3:1
// from what was there before, over at least a side's length, and its ink
// from the colour around it.
struct FocusMeasure {
    int strongPixels = 0;
    int changedPixels = 0;
    int sideLength = 0;
    double inkRatio = 1;
    double surroundingRatio = 1;
    QRgb ink = 0;
    QRgb surrounding = 0;
};

FocusMeasure measureFocus(QWidget* control)
{
    const QRect area = control->rect().adjusted(-2, -2, 2, 2);
    // The style draws its focus frames only once the keyboard has moved the
    // focus in the window; and the window may have handed the control the
    // focus when it opened, with no mark.
    QTest::keyClick(control->window(), Qt::Key_Tab);
    if (control->hasFocus())
        control->clearFocus();
    const QImage before = shot(control, area);
    control->setFocus(Qt::TabFocusReason);
    if (!QTest::qWaitFor([control] { return control->hasFocus(); }))
        return {};
    const QImage after = shot(control, area);
    FocusMeasure measure;
    measure.sideLength = std::min(control->width(), control->height());
    measure.surrounding = commonest(before);
    for (int y = 0; y < after.height(); ++y)
        for (int x = 0; x < after.width(); ++x) {
            const QRgb was = before.pixel(x, y);
            const QRgb now = after.pixel(x, y);
            if (was == now)
                continue;
            ++measure.changedPixels;
            const double ratio = contrast(now, was);
            if (ratio >= 3)
                ++measure.strongPixels;
            if (ratio > measure.inkRatio) {
                measure.inkRatio = ratio;
                measure.ink = now;
            }
        }
    measure.surroundingRatio = contrast(measure.ink, measure.surrounding);
    return measure;
}

QPalette highContrastPalette()
{
    QPalette palette(Qt::white, Qt::black, Qt::white, QColor(128, 128, 128), QColor(96, 96, 96),
                     Qt::white, Qt::white, Qt::black, Qt::black);
    palette.setColor(QPalette::Highlight, QColor(26, 235, 255));
    palette.setColor(QPalette::HighlightedText, Qt::black);
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, QColor(63, 242, 63));
    return palette;
}

QPalette darkPalette()
{
    const QColor text(232, 232, 232);
    QPalette palette(text, QColor(60, 60, 60), QColor(90, 90, 90), QColor(25, 25, 25),
                     QColor(40, 40, 40), text, Qt::white, QColor(30, 30, 30), QColor(45, 45, 45));
    palette.setColor(QPalette::Highlight, QColor(61, 174, 233));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, QColor(120, 120, 120));
    return palette;
}

enum class Place {
    ModeLabel,
    DayLabel,
    HourCaption,
    MessageText,
    OptionsTickLabel,
    OptionsLabel,
    TableSecondRow,
    QuestionYes,
    SelectorFocus,
    NoteCloseFocus,
    ModeFocus,
    DayFocus,
};

bool isFocusMark(Place place)
{
    return place == Place::SelectorFocus || place == Place::NoteCloseFocus ||
           place == Place::ModeFocus || place == Place::DayFocus;
}

void showActive(QWidget* window)
{
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
}

} // namespace

Q_DECLARE_METATYPE(Place)

class PaletteContrastTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { m_default = QApplication::palette(); }
    void init() { test::failOnUnexpectedWarnings(); }
    void cleanup() { QApplication::setPalette(m_default); }
    void readableUnderEveryPalette_data();
    void readableUnderEveryPalette();
    void selectorFocusLineOutlastsTheMouse();

private:
    // What a test row looks at, in the window that shows it.
    struct Target {
        QWidget* control = nullptr;
        QRect area; // in the control's coordinates
    };
    void measure(Place place, const Target& target);

    QPalette m_default;
    TextMeasure m_text;
    FocusMeasure m_focus;
};

void PaletteContrastTest::readableUnderEveryPalette_data()
{
    QTest::addColumn<QString>("paletteName");
    QTest::addColumn<Place>("place");
    const struct {
        const char* name;
        Place place;
    } places[] = {
        {"mode label", Place::ModeLabel},
        {"day label", Place::DayLabel},
        {"hour caption", Place::HourCaption},
        {"message text", Place::MessageText},
        {"options' tick label", Place::OptionsTickLabel},
        {"options' label", Place::OptionsLabel},
        {"task table's second row", Place::TableSecondRow},
        {"question's yes button", Place::QuestionYes},
        {"slot selector's focus line", Place::SelectorFocus},
        {"note's close button's focus frame", Place::NoteCloseFocus},
        {"mode button's focus frame", Place::ModeFocus},
        {"day tick's focus frame", Place::DayFocus},
    };
    for (const char* palette : {"default", "dark", "high contrast"})
        for (const auto& place : places)
            QTest::addRow("%s, %s", place.name, palette)
                << QString::fromLatin1(palette) << place.place;
}

void PaletteContrastTest::readableUnderEveryPalette()
{
    QFETCH(QString, paletteName);
    QFETCH(Place, place);
    if (paletteName == QLatin1String("dark"))
        QApplication::setPalette(darkPalette());
    else if (paletteName == QLatin1String("high contrast"))
        QApplication::setPalette(highContrastPalette());

    WindowRig rig({2026, 12, 14, 17, 45, 40});
    {
        RegKey key = rig.prepareKey();
        test::storeSlot(key, 1, {"20:00:00", "12/14/26", Mode::EveryDay, "Podlać kwiaty"});
        test::storeSlot(key, 3, {"21:15:00", "12/14/26", Mode::Once, "Basen"});
        // Due at the first check: the note's slot.
        test::storeSlot(key, 5, {"17:45:00", "12/14/26", Mode::Once, "Dentysta"});
    }
    rig.start();
    m_text = {};
    m_focus = {};
    MainWindow& main = *rig.main;

    switch (place) {
    case Place::ModeLabel:
    case Place::DayLabel:
    case Place::HourCaption:
    case Place::MessageText:
    case Place::SelectorFocus:
    case Place::ModeFocus:
    case Place::DayFocus: {
        showActive(&main);
        const auto controls = controlsOf(main);
        QCOMPARE(controls.messageBox->toPlainText(), QStringLiteral("Podlać kwiaty"));
        if (place == Place::ModeLabel)
            measure(place, {controls.everyDayButton, labelArea(controls.everyDayButton)});
        else if (place == Place::DayLabel)
            measure(place, {controls.dayBoxes[2], labelArea(controls.dayBoxes[2])});
        else if (place == Place::HourCaption)
            measure(place, {controls.timeOfLabel, controls.timeOfLabel->contentsRect()});
        else if (place == Place::MessageText)
            measure(place,
                    {controls.messageBox->viewport(), controls.messageBox->viewport()->rect()});
        else if (place == Place::ModeFocus)
            measure(place, {controls.everyDayButton, {}});
        else if (place == Place::DayFocus)
            measure(place, {controls.dayBoxes[2], {}});
        else
            measure(place, {controls.selectors[0], {}});
        break;
    }
    case Place::OptionsTickLabel:
    case Place::OptionsLabel: {
        OptionsDialog options(main.context());
        connectOptions(options, main);
        showActive(&options);
        if (place == Place::OptionsTickLabel)
            measure(place, {options.archiveTick, labelArea(options.archiveTick)});
        else
            measure(place, {options.noteSpeedLabel, options.noteSpeedLabel->contentsRect()});
        break;
    }
    case Place::TableSecondRow: {
        TaskTableWindow table(main.context());
        connectTaskTable(table, main);
        showActive(&table);
        QTableWidgetItem* second = table.taskGrid->item(1, 1);
        QCOMPARE(second->text().trimmed(), QStringLiteral("Basen"));
        QVERIFY(!second->isSelected());
        // The row without its dividing line, and only as far as the grid
        // shows it: the column reaches past the grid's edge.
        QWidget* grid = table.taskGrid->viewport();
        measure(place, {grid, table.taskGrid->visualItemRect(second).adjusted(0, 0, 0, -1) &
                                  grid->rect()});
        break;
    }
    case Place::QuestionYes: {
        QPushButton* yes = nullptr;
        test::whenModal([&](QWidget* box) {
            yes = box->findChild<QPushButton*>(QString::fromLatin1(names::questionBox::yesButton));
            measure(place, {yes, labelArea(yes)});
            box->findChild<QPushButton*>(QString::fromLatin1(names::questionBox::noButton))
                ->click();
        });
        rig.question->ask(QStringLiteral("Plumtick"), QStringLiteral("Zapisać?"),
                          QStringLiteral("Zadanie nr 1 ma niezapisane zmiany."));
        QVERIFY(yes);
        QCOMPARE(yes->text(), QStringLiteral("Tak"));
        break;
    }
    case Place::NoteCloseFocus: {
        test::tick(controlsOf(main).dueTimer);
        QVERIFY(rig.note->isVisible());
        QCOMPARE(rig.note->text(), QStringLiteral("Dentysta"));
        showActive(rig.note.get());
        measure(place,
                {rig.note->findChild<PictureButton*>(QString::fromLatin1(names::note::closeButton)),
                 {}});
        break;
    }
    }

    if (isFocusMark(place)) {
        QVERIFY2(m_focus.changedPixels > 0, "the focus leaves no mark");
        QVERIFY2(m_focus.strongPixels >= m_focus.sideLength && m_focus.inkRatio >= 3 &&
                     m_focus.surroundingRatio >= 3,
                 qPrintable(QStringLiteral("focus mark %1 against %2 (%3:1), %4 of %5 changed "
                                           "pixels stand out 3:1 (want %6), at most %7:1")
                                .arg(colourName(m_focus.ink), colourName(m_focus.surrounding))
                                .arg(m_focus.surroundingRatio, 0, 'f', 2)
                                .arg(m_focus.strongPixels)
                                .arg(m_focus.changedPixels)
                                .arg(m_focus.sideLength)
                                .arg(m_focus.inkRatio, 0, 'f', 2)));
    } else {
        QVERIFY2(m_text.ratio >= 4.5,
                 qPrintable(QStringLiteral("text %1 on %2: %3:1")
                                .arg(colourName(m_text.text), colourName(m_text.background))
                                .arg(m_text.ratio, 0, 'f', 2)));
    }
}

void PaletteContrastTest::measure(Place place, const Target& target)
{
    QVERIFY(target.control);
    QVERIFY(target.control->isVisible());
    if (isFocusMark(place))
        m_focus = measureFocus(target.control);
    else
        m_text = measureText(shot(target.control, target.area));
}

// A free selector lights up while the mouse is over it and goes white
// again when the mouse leaves; the focus line stays through both.
void PaletteContrastTest::selectorFocusLineOutlastsTheMouse()
{
    WindowRig rig;
    rig.start();
    showActive(rig.main.get());
    QFrame* selector = controlsOf(*rig.main).selectors[0];
    selector->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(selector->hasFocus());
    const QImage focused = shot(selector, selector->rect());

    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(selector, &enter);
    QCOMPARE(selector->palette().color(QPalette::Window), QColor(239, 239, 239));
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(selector, &leave);
    QCOMPARE(selector->palette().color(QPalette::Window), QColor(Qt::white));
    QVERIFY(selector->hasFocus());
    QCOMPARE(shot(selector, selector->rect()), focused);
}

QTEST_MAIN(PaletteContrastTest)
#include "PaletteContrastTest.moc"
