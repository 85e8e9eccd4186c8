#pragma once

#include "clock/CalendarMonth.h"

#include <QWidget>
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

signals:
    void dayChosen();
    // The selected day moved (a click, an arrow).
    void selectionMoved();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::optional<CalendarMonth::Cell> cellAt(QPoint point) const;
    QRect cellRect(CalendarMonth::Cell cell) const;

    CalendarMonth& m_month;
};

} // namespace plumtick
