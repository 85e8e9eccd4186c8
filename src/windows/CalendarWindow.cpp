/*
 * Builds the calendar window's controls once, in the constructor, and resets it on every showing
 * that does not come from the window manager: the CalendarMonth m_month is set to today's date and
 * the five year items are relabelled from the clock. The MonthGrid is given m_month and draws from
 * it; the month buttons and the year menu change m_month, and each change refreshes the
 * right-aligned month and year labels, repaints the grid and renames the controls for screen
 * readers. A double click or Enter in the grid emits m_month's date text and hides the window.
 */
#include "CalendarWindow.h"

#include "ErrorGuard.h"
#include "FontScale.h"
#include "Look.h"
#include "MonthGrid.h"
#include "PictureButton.h"
#include "ScreenCentring.h"
#include "clock/ClockTexts.h"
#include "language/AccessibleNames.h"
#include "language/Catalogue.h"
#include "language/ObjectNames.h"
#include "store/DateRules.h"

#include <QAction>
#include <QCursor>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QShowEvent>

namespace plumtick {

namespace {

const QColor Background{239, 239, 239};
const QColor YearLink{0, 83, 221};

// The two labels under the grid keep their right edges whatever their text.
constexpr int MonthRight = 290;
constexpr int YearRight = 348;
constexpr int LabelTop = 267;

// Sets the text, shrinks or grows the label to its natural size, then moves it left by its own
// width. For example, with a scale of one and a label 60 wide, the month label's left edge lands
// at 290 - 60 = 230, so a longer month name grows to the left.
void placeRightAligned(QLabel* label, const QString& text, int right)
{
    const FontScale scale = FontScale::of(label);
    label->setText(text);
    label->adjustSize();
    label->move(scale.sx(right) - label->width(), scale.sy(LabelTop));
}

} // namespace

CalendarWindow::CalendarWindow(const WindowContext& context, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      m_context(context)
{
    look::ensurePictures();
    setObjectName(QString::fromLatin1(names::window::calendar));
    // On the whole screen, wherever it is opened from.
    new ScreenCentring(this);
    // The controls exist from construction, so showEvent and showToday can always use them.
    buildWindow();
}

void CalendarWindow::buildWindow()
{
    setWindowTitle(QStringLiteral("Kalendarz   Wybór dnia - 2Klik lub Enter"));
    setFixedSize(369, 307);
    setFont(look::verdana());
    look::setBackground(this, Background);

    gridPanel = new QFrame(this);
    gridPanel->setObjectName(QString::fromLatin1(names::calendar::gridPanel));
    gridPanel->setGeometry(16, 16, 338, 226);
    gridPanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    gridPanel->setLineWidth(1);

    // dayChosen leads to the date being emitted; selectionMoved only renames the grid, so the
    // spoken date follows the keyboard or mouse selection.
    monthGrid = new MonthGrid(gridPanel, names::calendar::monthGrid, m_month);
    monthGrid->move(1, 1);
    connect(monthGrid, &MonthGrid::dayChosen, this, &CalendarWindow::chooseDay);
    connect(monthGrid, &MonthGrid::selectionMoved, this, &CalendarWindow::nameControls);
    // Reads m_month each time it is called, so the names follow month and year changes. For day 5
    // it builds a date from the shown year and month and day 5, then passes its formatted text
    // through spokenDate.
    monthGrid->setDayNames([this](int day) {
        const std::chrono::year_month_day date{std::chrono::year{m_month.year()},
                                               std::chrono::month{unsigned(m_month.month())},
                                               std::chrono::day{unsigned(day)}};
        return spokenDate(formatDateText(date));
    });

    const char* days[] = {"pn", "wt", "śr", "czw", "pt", "sob", "ndz"};
    // The seven captions match the seven headers, Monday first, each one cell wide and placed side
    // by side along the top row of the panel.
    for (size_t i = 0; i < headers.size(); ++i) {
        auto* header = new QLabel(QString::fromUtf8(days[i]), gridPanel);
        header->setObjectName(QString::fromLatin1(names::calendar::dayHeaders[i]));
        // Fixed, so that a new caption cannot resize the panel.
        header->setFixedSize(MonthGrid::CellWidth, MonthGrid::CellHeight);
        header->move(1 + int(i) * MonthGrid::CellWidth, 1);
        header->setFrameStyle(QFrame::Panel | QFrame::Raised);
        header->setAlignment(Qt::AlignCenter);
        header->setFont(look::verdana());
        look::setBackground(header, Background);
        look::setTextColour(header, QColor(0, 0, 128));
        headers[i] = header;
    }

    instructionLabel = new QLabel(QStringLiteral("Wybór dnia - 2Klik lub Enter"), this);
    instructionLabel->setObjectName(QString::fromLatin1(names::calendar::instructionLabel));
    instructionLabel->setGeometry(16, 244, 338, 19);
    instructionLabel->setAlignment(Qt::AlignCenter);
    instructionLabel->setFont(look::verdana());
    look::setTextColour(instructionLabel, QColor(80, 80, 80));

    previousMonthButton = new PictureButton(this, names::calendar::previousMonthButton);
    previousMonthButton->setGeometry(24, 265, 26, 22);
    previousMonthButton->setPicture(QStringLiteral(":/pictures/calendar-previous.svg"));
    nextMonthButton = new PictureButton(this, names::calendar::nextMonthButton);
    nextMonthButton->setGeometry(60, 265, 26, 22);
    nextMonthButton->setPicture(QStringLiteral(":/pictures/calendar-next.svg"));
    // Only the sign reaches stepMonth; each click moves exactly one month.
    connect(previousMonthButton, &PictureButton::released, this, [this] { stepMonth(-1); });
    connect(nextMonthButton, &PictureButton::released, this, [this] { stepMonth(1); });

    monthLabel = new QLabel(this);
    monthLabel->setObjectName(QString::fromLatin1(names::calendar::monthLabel));
    monthLabel->setFont(look::verdana());
    look::setTextColour(monthLabel, QColor(40, 40, 40));

    yearLink = new PictureButton(this, names::calendar::yearLink);
    yearLink->setFont(look::verdana());
    yearLink->setCursor(Qt::PointingHandCursor);
    look::setTextColour(yearLink, YearLink);
    // The year list opens on the release of the right button too, after the
    // label has moved back, so the platform's own context menu is not wanted.
    yearLink->setContextMenuPolicy(Qt::PreventContextMenu);

    yearMenu = new QMenu(this);
    yearMenu->setObjectName(QString::fromLatin1(names::calendar::yearMenu));
    const char* itemNames[] = {"N20102", "N20112", "N201121", "N20131", "N20141"};
    // itemNames must have as many entries as yearItems. Each item's year is read from its data
    // when it is triggered, so relabelling in showToday is enough to change what it chooses.
    for (size_t i = 0; i < yearItems.size(); ++i) {
        QAction* item = yearMenu->addAction(QString());
        item->setObjectName(QString::fromLatin1(itemNames[i]));
        connect(item, &QAction::triggered, this,
                [this, item] { chooseYear(item->data().toInt()); });
        yearItems[i] = item;
    }
    // Any other button, such as the middle one, opens nothing.
    connect(yearLink, &PictureButton::released, this, [this](Qt::MouseButton button) {
        // From the keyboard the list opens under the year.
        if (yearLink->byKeyboard())
            yearMenu->popup(yearLink->mapToGlobal(QPoint(0, yearLink->height())));
        else if (button == Qt::LeftButton || button == Qt::RightButton)
            yearMenu->popup(QCursor::pos());
    });

    // The labels get their first text before scaling, so fitTexts measures real captions; scaling
    // runs last so it covers every control made above.
    refreshYearLabel();
    refreshMonthLabel();
    const FontScale scale = FontScale::forWindow(size());
    scale.apply(this);
    scale.fitTexts(this);
}

void CalendarWindow::open()
{
    show();
    raise();
    activateWindow();
}

void CalendarWindow::showEvent(QShowEvent* event)
{
    // A window restored by the window manager keeps its month.
    if (!event->spontaneous()) {
        // Programmatic shows, including open(), always return to today; open() on a window already
        // shown raises no new show event, so its month stays.
        runGuarded(this, [this] { showToday(); });
    }
    QWidget::showEvent(event);
}

void CalendarWindow::showToday()
{
    m_month.show(m_context.dates.todayDate());
    // The list follows the clock, so a program left running over New Year
    // offers the new year at the next showing.
    const std::array<int, 5> years = calendarYears(m_context.dates.clock());
    // calendarYears gives five years, one per item.
    for (size_t i = 0; i < yearItems.size(); ++i) {
        yearItems[i]->setText(QString::number(years[i]));
        yearItems[i]->setData(years[i]);
    }
    refreshYearLabel();
    refreshMonthLabel();
    monthGrid->update();
    // The grid takes the focus so that Enter chooses the selected day at once.
    monthGrid->setFocus();
    nameControls();
}

// Esc closes the window without a choice.
void CalendarWindow::keyPressEvent(QKeyEvent* event)
{
    // Esc with any modifier falls through to QWidget's own handling.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

// The start-date link's words without their "Od " / "Begin from ".
QString CalendarWindow::spokenDate(const std::string& dateText) const
{
    const Language language = m_context.catalogue.language();
    const std::string shown = startDateDisplay(dateText, language);
    // Only a leading prefix is cut; a text that does not start with it is spoken whole.
    const std::string prefix = message(Message::BeginFrom, language, ClockFormat::Hours24);
    return QString::fromStdString(shown.starts_with(prefix) ? shown.substr(prefix.size()) : shown);
}

void CalendarWindow::nameControls()
{
    const Language language = m_context.catalogue.language();
    auto name = [language](AccessibleName which) {
        return QString::fromStdString(plumtick::accessibleName(which, language));
    };
    monthGrid->setAccessibleName(spokenDate(m_month.dateText()));
    monthGrid->setAccessibleDescription(name(AccessibleName::Calendar));
    previousMonthButton->setAccessibleName(name(AccessibleName::PreviousMonth));
    nextMonthButton->setAccessibleName(name(AccessibleName::NextMonth));
    yearLink->setAccessibleDescription(name(AccessibleName::Year));
}

void CalendarWindow::stepMonth(int months)
{
    // Only the sign counts: stepMonth(-3) goes back one month, and zero goes forward one.
    if (months < 0)
        m_month.previousMonth();
    else
        m_month.nextMonth();
    // Stepping over the turn of the year changes the year as well.
    refreshYearLabel();
    refreshMonthLabel();
    monthGrid->update();
    nameControls();
}

void CalendarWindow::chooseYear(int year)
{
    // The month label stays as it is, since the month itself does not change.
    m_month.setYear(year);
    refreshYearLabel();
    monthGrid->update();
    nameControls();
}

void CalendarWindow::chooseDay()
{
    runGuarded(this, [this] {
        // The date is emitted before the window hides, so receivers still see it open.
        emit dayChosen(m_month.dateText());
        hide();
    });
}

void CalendarWindow::refreshMonthLabel()
{
    placeRightAligned(
        monthLabel,
        QString::fromStdString(monthName(m_month.month(), m_context.catalogue.language())),
        MonthRight);
}

void CalendarWindow::refreshYearLabel()
{
    placeRightAligned(yearLink, QString::number(m_month.year()), YearRight);
}

} // namespace plumtick
