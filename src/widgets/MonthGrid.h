#pragma once

#include "clock/CalendarMonth.h"

#include <QWidget>
#include <functional>
#include <optional>

namespace plumtick {

// The calendar's month grid: seven columns from Monday, a top row left for
// the window's day-name panels, and six rows of days. Only cells that show a
// day of the month can be selected; a double click or Enter chooses the
// selected day.
class MonthGrid : public QWidget {
    Q_OBJECT
public:
    // At the default font; the grid grows with the desktop's font.
    static constexpr int CellWidth = 48;
    static constexpr int CellHeight = 32;

    MonthGrid(QWidget* parent, const char* name, CalendarMonth& month);

    // The cell of a day of the shown month; empty when the month has no such day.
    QRect dayRect(int day) const;
    // Where a cell lies in the grid (a screen reader asks for a day's too).
    QRect cellRect(CalendarMonth::Cell cell) const;

    const CalendarMonth& month() const { return m_month; }
    // What a screen reader says for a day of the shown month (the window
    // knows the language); the day's number until it is set.
    void setDayNames(std::function<QString(int day)> names) { m_dayNames = std::move(names); }
    QString dayName(int day) const;

signals:
    void dayChosen();
    // The selected day moved (a click, an arrow).
    void selectionMoved();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    std::optional<CalendarMonth::Cell> cellAt(QPoint point) const;

    // A screen reader follows the selected day as the focus moves over the
    // grid's cells.
    void tellSelectedDay();

    CalendarMonth& m_month;
    std::function<QString(int)> m_dayNames;
};

} // namespace plumtick
