#pragma once

#include "WindowContext.h"
#include "clock/CalendarMonth.h"

#include <QWidget>
#include <array>
#include <string>

class QAction;
class QFrame;
class QLabel;
class QMenu;

namespace plumtick {

class MonthGrid;
class PictureButton;

// The calendar window: picks the start date of the slot shown in the editor.
// Not modal; every showing starts from today's month with today selected.
// A chosen day becomes the editor's start date, which is stored only when
// the user saves the slot.
class CalendarWindow : public QWidget {
    Q_OBJECT
public:
    explicit CalendarWindow(const WindowContext& context, QWidget* parent = nullptr);

    // Shows the window and brings it to the front. A window already open
    // keeps the month it shows.
    void open();

    const CalendarMonth& month() const { return m_month; }

signals:
    // A day was chosen (double click or Enter), as the editor's start date
    // ("MM/DD/YY"); the window hides after it.
    void dayChosen(const std::string& dateText);

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildWindow();
    void showToday();
    void stepMonth(int months);
    void chooseYear(int year);
    void chooseDay();
    void refreshMonthLabel();
    void refreshYearLabel();
    // What a screen reader speaks: the selected day, and the pictures'
    // names in the language in force.
    void nameControls();
    QString spokenDate(const std::string& dateText) const;

    WindowContext m_context;
    CalendarMonth m_month;

    QFrame* gridPanel;
    MonthGrid* monthGrid;
    std::array<QLabel*, 7> headers{}; // Monday to Sunday
    PictureButton* previousMonthButton;
    PictureButton* nextMonthButton;
    // The title's instruction, which a title bar cuts short, read whole
    // under the grid.
    QLabel* instructionLabel;
    QLabel* monthLabel;
    PictureButton* yearLink;
    QMenu* yearMenu;
    std::array<QAction*, 5> yearItems{};
};

} // namespace plumtick
