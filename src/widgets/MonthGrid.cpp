/*
 * Draws the month grid over a CalendarMonth it holds by reference and does not own. It maps pixels
 * to cells in proportion to its current size, and turns clicks and arrow keys into selection
 * changes on that month. It also shows the grid to screen readers as an accessible table, whose
 * cell interfaces are created per index on first request and registered with QAccessible. The
 * table keeps their ids and deletes them when it goes. After each selection move, and on focus in,
 * tellSelectedDay sends a Focus event for the selected cell. The factory that makes the table is
 * installed once, by the first grid built.
 */
#include "MonthGrid.h"

#include "AccessibleWidgets.h"
#include "Look.h"

#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QWindow>
#include <array>

namespace plumtick {

namespace {

// Cells are numbered row by row: index = week * Columns + column; with seven columns, week 2
// column 3 is 17.
constexpr int CellCount = CalendarMonth::Weeks * CalendarMonth::Columns;

QAccessibleInterface* interfaceOf(QAccessible::Id id)
{
    // Id 0 stands for a cell that has not been registered yet, so it is never looked up.
    return id ? QAccessible::accessibleInterface(id) : nullptr;
}

// A cell of the month grid, named by its day in the window's words, so that
// a screen reader says the day the arrows move to: the grid draws its cells
// itself, with no widget behind them.
class DayCellAccessible : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    DayCellAccessible(MonthGrid* grid, int index) : m_grid(grid), m_index(index) {}

    // The QPointer goes null when the grid is destroyed, so the cell reports itself invalid and
    // its methods return empty values.
    bool isValid() const override { return !m_grid.isNull(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_grid ? m_grid->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override
    {
        // The cell's parent is the grid's table interface, which the factory below creates.
        return QAccessible::queryAccessibleInterface(m_grid.data());
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }

    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Name || !m_grid)
            return {};
        const int day = this->day();
        // A cell outside the month holds day 0 and has no name.
        return day ? m_grid->dayName(day) : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}

    QRect rect() const override
    {
        if (!m_grid)
            return {};
        // The index is split back into week and column: with seven columns, 17 gives week 2,
        // column 3.
        const QRect cell =
            m_grid->cellRect({m_index / CalendarMonth::Columns, m_index % CalendarMonth::Columns});
        // cellRect is in the grid's own coordinates; a screen reader wants screen coordinates.
        return QRect(m_grid->mapToGlobal(cell.topLeft()), cell.size());
    }

    QAccessible::Role role() const override { return QAccessible::Cell; }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!m_grid || !m_grid->isVisible())
            state.invisible = true;
        // A blank cell is neither focusable nor selectable; it carries at most the invisible flag.
        if (!m_grid || day() == 0)
            return state;
        state.focusable = true;
        state.selectable = true;
        state.selected = isSelected();
        // Only the selected cell is focused, and only while the grid has the keyboard, matching
        // the table's focusChild.
        state.focused = state.selected && m_grid->hasFocus();
        return state;
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::TableCellInterface
                   ? static_cast<QAccessibleTableCellInterface*>(this)
                   : nullptr;
    }

    // QAccessibleTableCellInterface
    bool isSelected() const override
    {
        const CalendarMonth::Cell selected = m_grid->month().selectedCell();
        return selected.week * CalendarMonth::Columns + selected.column == m_index;
    }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return m_index % CalendarMonth::Columns; }
    int rowIndex() const override { return m_index / CalendarMonth::Columns; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

private:
    int day() const
    {
        return m_grid->month().dayAt(
            {m_index / CalendarMonth::Columns, m_index % CalendarMonth::Columns});
    }

    QPointer<MonthGrid> m_grid;
    int m_index;
};

// The grid as a table of six weeks by seven days, named by the window after
// its selected day; one day is selected at a time, and only by the user.
class MonthGridAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit MonthGridAccessible(MonthGrid* grid) : QAccessibleWidget(grid, QAccessible::Table) {}

    // Deletes each cell interface the table registered; cells never asked for still hold 0 and are
    // skipped.
    ~MonthGridAccessible() override
    {
        for (const QAccessible::Id id : m_cells)
            if (id)
                QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override { return CellCount; }
    QAccessibleInterface* child(int index) const override
    {
        if (index < 0 || index >= CellCount)
            return nullptr;
        // The array is mutable so that the const child can fill it; the reference writes the new
        // id back into it.
        QAccessible::Id& id = m_cells[size_t(index)];
        // A cell is registered on its first request only. Later requests return the same
        // interface, so indexOfChild and the focus events see one object per cell.
        if (!id)
            id = QAccessible::registerAccessibleInterface(new DayCellAccessible(grid(), index));
        return interfaceOf(id);
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        // Only cells already created are compared; one never created cannot be the interface
        // passed in.
        for (int i = 0; i < CellCount; ++i)
            if (m_cells[size_t(i)] && interfaceOf(m_cells[size_t(i)]) == child)
                return i;
        return -1;
    }
    QAccessibleInterface* focusChild() const override
    {
        return grid()->hasFocus() ? selectedCell() : nullptr;
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessibleInterface* selectedCell() const
    {
        const CalendarMonth::Cell cell = grid()->month().selectedCell();
        return child(cell.week * CalendarMonth::Columns + cell.column);
    }

    // QAccessibleTableInterface
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override
    {
        if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
            return nullptr;
        return child(row * CalendarMonth::Columns + column);
    }
    // Exactly one cell is reported as selected, and no whole row or column. Every select or
    // unselect call returns false, so a screen reader cannot move the selection.
    int selectedCellCount() const override { return 1; }
    QList<QAccessibleInterface*> selectedCells() const override { return {selectedCell()}; }
    QString columnDescription(int) const override { return {}; }
    QString rowDescription(int) const override { return {}; }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    int columnCount() const override { return CalendarMonth::Columns; }
    int rowCount() const override { return CalendarMonth::Weeks; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

private:
    // widget() is the MonthGrid given to the constructor, hence the static_cast.
    MonthGrid* grid() const { return static_cast<MonthGrid*>(widget()); }

    // Every id starts at 0, meaning that no interface has been registered for that cell yet.
    mutable std::array<QAccessible::Id, CellCount> m_cells{};
};

// Qt offers every object to the factory. Anything that is not a MonthGrid gets null, leaving it to
// the other factories and Qt's own interfaces.
QAccessibleInterface* monthGridFactory(const QString&, QObject* object)
{
    if (auto* grid = qobject_cast<MonthGrid*>(object))
        return new MonthGridAccessible(grid);
    return nullptr;
}

} // namespace

MonthGrid::MonthGrid(QWidget* parent, const char* name, CalendarMonth& month)
    : QWidget(parent), m_month(month)
{
    setObjectName(QString::fromLatin1(name));
    // One extra row of height is kept for the day-name panels. With six weeks this is 7 × 48 = 336
    // pixels across and 7 × 32 = 224 down. cellRect and cellAt divide the current size, so a later
    // resize carries through to them.
    setFixedSize(CalendarMonth::Columns * CellWidth, (CalendarMonth::Weeks + 1) * CellHeight);
    setFont(look::arial());
    setFocusPolicy(Qt::StrongFocus);
    // A table to a screen reader, named by the window after its selected day.
    installAccessibleWidgets();
    // The lambda runs only once per process, so the factory is installed once however many grids
    // are built.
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
    // Each edge is index × length / count in integer division, so neighbouring cells share an edge
    // and the last edge lands exactly on the grid's size. For example, a width of 340 gives column
    // 1 the edges 48 and 97.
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
    // This is the inverse of cellRect's division. With a height of 224 and seven rows, y = 40
    // gives row 1, which is week 0. rect().contains keeps x and y inside the grid, so the column
    // stays below Columns.
    const int row = point.y() * rows / height();
    if (row < 1)
        return std::nullopt;
    return CalendarMonth::Cell{row - 1, point.x() * CalendarMonth::Columns / width()};
}

QRect MonthGrid::dayRect(int day) const
{
    // Blank cells hold 0, so day 0 never matches and yields an empty rectangle; otherwise the
    // first cell holding the day wins.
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
            // Shrinking by one pixel keeps the outline inside the cell, since drawRect strokes one
            // pixel past the rectangle's right and bottom edges.
            painter.drawRect(cell.adjusted(0, 0, -1, -1));
            const int day = m_month.dayAt({week, column});
            // A blank cell gets only its outline.
            if (day == 0)
                continue;
            const bool isSelected = CalendarMonth::Cell{week, column} == selected;
            // The highlight is inset by one pixel so that the cell's outline stays visible.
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
        // What selectDay returns decides whether anything is redrawn, signalled and announced. A
        // press on the header row or outside the grid misses every cell and changes nothing.
        if (m_month.selectDay(m_month.dayAt(*cell))) {
            update();
            emit selectionMoved();
            tellSelectedDay();
        }
    }
    // The grid takes the keyboard even when the press selected nothing.
    setFocus(Qt::MouseFocusReason);
    event->accept();
}

// A double click anywhere on the grid chooses the selected day, as Enter does.
void MonthGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The press handling runs first, so the clicked day is selected before dayChosen is sent.
    mousePressEvent(event);
    emit dayChosen();
}

void MonthGrid::keyPressEvent(QKeyEvent* event)
{
    // Left and Right step one cell; Up and Down step a whole week of Columns cells.
    int step = 0;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter returns without the base class, which would ignore the key and pass it on to the
        // parent.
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
        // Other keys go to the base class, which ignores them so that the window sees them.
        QWidget::keyPressEvent(event);
        return;
    }
    // An arrow key stays accepted even when moveSelection refuses the step.
    if (m_month.moveSelection(step)) {
        update();
        emit selectionMoved();
        tellSelectedDay();
    }
}

void MonthGrid::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    // Announcing the selected day on focus in tells a screen reader where the keyboard landed.
    tellSelectedDay();
}

QString MonthGrid::dayName(int day) const
{
    // Until setDayNames is called, a day's name is just its number.
    return m_dayNames ? m_dayNames(day) : QString::number(day);
}

void MonthGrid::tellSelectedDay()
{
    // Nothing is sent when no screen reader is active, or when the grid lacks the keyboard, since
    // the event is a Focus event.
    if (!QAccessible::isActive() || !hasFocus())
        return;
    // The dynamic_cast yields null when the grid's interface is not the table from the factory;
    // then nothing is sent.
    auto* grid = dynamic_cast<MonthGridAccessible*>(QAccessible::queryAccessibleInterface(this));
    if (QAccessibleInterface* cell = grid ? grid->selectedCell() : nullptr) {
        QAccessibleEvent event(cell, QAccessible::Focus);
        QAccessible::updateAccessibility(&event);
    }
}

} // namespace plumtick
