#include "MonthGrid.h"

#include "AccessibleWidgets.h"
#include "Look.h"

#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace plumtick {

namespace {

QAccessibleInterface* monthGridFactory(const QString&, QObject* object)
{
    if (auto* grid = qobject_cast<MonthGrid*>(object))
        return new QAccessibleWidget(grid, QAccessible::Table);
    return nullptr;
}

} // namespace

MonthGrid::MonthGrid(QWidget* parent, const char* name, CalendarMonth& month)
    : QWidget(parent), m_month(month)
{
    setObjectName(QString::fromLatin1(name));
    setFixedSize(CalendarMonth::Columns * CellWidth, (CalendarMonth::Weeks + 1) * CellHeight);
    setFont(look::arial());
    setFocusPolicy(Qt::StrongFocus);
    // A table to a screen reader, named by the window after its selected day.
    installAccessibleWidgets();
    static const bool installed = [] {
        QAccessible::installFactory(monthGridFactory);
        return true;
    }();
    (void)installed;
    look::setBackground(this, Qt::white);
}

// The cells share the grid's size, which follows the desktop's font.
QRect MonthGrid::cellRect(CalendarMonth::Cell cell) const
{
    const int rows = CalendarMonth::Weeks + 1;
    const auto edge = [](int index, int count, int length) { return index * length / count; };
    const int left = edge(cell.column, CalendarMonth::Columns, width());
    const int right = edge(cell.column + 1, CalendarMonth::Columns, width());
    // Row 0 lies under the day-name panels.
    const int top = edge(cell.week + 1, rows, height());
    const int bottom = edge(cell.week + 2, rows, height());
    return {left, top, right - left, bottom - top};
}

std::optional<CalendarMonth::Cell> MonthGrid::cellAt(QPoint point) const
{
    const int rows = CalendarMonth::Weeks + 1;
    if (!rect().contains(point))
        return std::nullopt;
    const int row = point.y() * rows / height();
    if (row < 1)
        return std::nullopt;
    return CalendarMonth::Cell{row - 1, point.x() * CalendarMonth::Columns / width()};
}

QRect MonthGrid::dayRect(int day) const
{
    for (int week = 0; week < CalendarMonth::Weeks; ++week)
        for (int column = 0; column < CalendarMonth::Columns; ++column)
            if (day != 0 && m_month.dayAt({week, column}) == day)
                return cellRect({week, column});
    return {};
}

void MonthGrid::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    const CalendarMonth::Cell selected = m_month.selectedCell();
    for (int week = 0; week < CalendarMonth::Weeks; ++week) {
        for (int column = 0; column < CalendarMonth::Columns; ++column) {
            const QRect cell = cellRect({week, column});
            painter.setPen(QColor(224, 224, 224));
            painter.drawRect(cell.adjusted(0, 0, -1, -1));
            const int day = m_month.dayAt({week, column});
            if (day == 0)
                continue;
            const bool isSelected = CalendarMonth::Cell{week, column} == selected;
            if (isSelected)
                painter.fillRect(cell.adjusted(1, 1, -1, -1), palette().color(QPalette::Highlight));
            painter.setPen(isSelected ? palette().color(QPalette::HighlightedText)
                                      : QColor(Qt::black));
            painter.drawText(cell, Qt::AlignCenter, QString::number(day));
        }
    }
}

void MonthGrid::mousePressEvent(QMouseEvent* event)
{
    if (const auto cell = cellAt(event->position().toPoint())) {
        if (m_month.selectDay(m_month.dayAt(*cell))) {
            update();
            emit selectionMoved();
        }
    }
    setFocus(Qt::MouseFocusReason);
    event->accept();
}

// A double click anywhere on the grid chooses the selected day, as Enter does.
void MonthGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    mousePressEvent(event);
    emit dayChosen();
}

void MonthGrid::keyPressEvent(QKeyEvent* event)
{
    int step = 0;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        emit dayChosen();
        return;
    case Qt::Key_Left:
        step = -1;
        break;
    case Qt::Key_Right:
        step = 1;
        break;
    case Qt::Key_Up:
        step = -CalendarMonth::Columns;
        break;
    case Qt::Key_Down:
        step = CalendarMonth::Columns;
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    if (m_month.moveSelection(step)) {
        update();
        emit selectionMoved();
    }
}

} // namespace plumtick
