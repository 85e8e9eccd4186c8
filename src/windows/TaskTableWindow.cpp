#include "TaskTableWindow.h"

#include "DefaultPrinter.h"
#include "ErrorGuard.h"
#include "FontScale.h"
#include "KeyboardMenuBar.h"
#include "Look.h"
#include "MainWindowModal.h"
#include "ReportLayout.h"
#include "ScreenCentring.h"
#include "TextFitting.h"
#include "editor/TaskTable.h"
#include "language/AccessibleNames.h"
#include "language/ObjectNames.h"
#include "store/ValueNames.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLayout>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QSlider>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTextDocument>
#include <QTextEdit>

namespace plumtick {

namespace {

constexpr int Rows = 10;

// All ten rows always fit, so the grid never scrolls, not even towards the
// second column, which reaches a few pixels past the grid's right edge.
class StillGrid : public QTableWidget {
public:
    using QTableWidget::QTableWidget;
    void scrollTo(const QModelIndex&, ScrollHint) override {}
};

// Rows are single lines divided by horizontal lines only; a message's line
// breaks show as blanks.
class RowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QString displayText(const QVariant& value, const QLocale&) const override
    {
        QString text = value.toString();
        text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
        text.replace(QLatin1Char('\r'), QLatin1Char(' '));
        text.replace(QLatin1Char('\n'), QLatin1Char(' '));
        return text;
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override
    {
        QStyledItemDelegate::paint(painter, option, index);
        painter->save();
        painter->setPen(QColor(192, 192, 192));
        painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
        painter->restore();
    }
};

// The report's face at the size the box shows on screen (13 pixels at 96 per
// inch), in points so that the printer does not shrink it to its own pixels.
QFont reportFont()
{
    QFont font = look::verdana();
    font.setPointSizeF(13 * 72.0 / 96.0);
    return font;
}

} // namespace

TaskTableWindow::TaskTableWindow(const WindowContext& context)
    : m_context(context), m_key(context.mainKey)
{
    look::ensurePictures();
    setObjectName(QString::fromLatin1(names::window::taskTable));
    m_centring = new ScreenCentring(this);
    ownBoxesOpenedFrom(this);
    setWindowTitle(QStringLiteral("Zadania   Edycja Zadania - 2Klik lub Enter"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFont(look::verdana());

    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    client->setFixedSize(686, 255);
    look::setBackground(client, Qt::white);
    setCentralWidget(client);
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    taskGrid = new StillGrid(Rows, 2, client);
    taskGrid->setObjectName(QString::fromLatin1(names::taskTable::taskGrid));
    taskGrid->setGeometry(3, 3, 680, 249);
    taskGrid->setFont(look::arial());
    taskGrid->setFrameShape(QFrame::NoFrame);
    taskGrid->horizontalHeader()->hide();
    taskGrid->verticalHeader()->hide();
    taskGrid->setShowGrid(false);
    taskGrid->setItemDelegate(new RowDelegate(taskGrid));
    taskGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    taskGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    taskGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    taskGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    taskGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    taskGrid->setTextElideMode(Qt::ElideNone);
    taskGrid->setWordWrap(false);
    taskGrid->setAutoScroll(false);
    for (int row = 0; row < Rows; ++row) {
        for (int column = 0; column < 2; ++column) {
            auto* item = new QTableWidgetItem;
            item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
            taskGrid->setItem(row, column, item);
        }
    }
    taskGrid->setCurrentCell(0, 0);
    connect(taskGrid, &QTableWidget::currentCellChanged, this, [this](int row) {
        if (row >= 0)
            m_selectedRow = row;
    });
    connect(taskGrid, &QAbstractItemView::doubleClicked, this, [this] { openSelectedRow(); });
    taskGrid->installEventFilter(this);

    // Holds the report while it prints; never shown.
    reportText = new QTextEdit(client);
    reportText->setObjectName(QString::fromLatin1(names::taskTable::reportText));
    reportText->setGeometry(3, 216, 680, 89);
    reportText->setFont(look::verdana());
    reportText->setReadOnly(true);
    reportText->hide();

    printMenuBar = new KeyboardMenuBar(this);
    printMenuBar->setObjectName(QString::fromLatin1(names::taskTable::printMenuBar));
    setMenuBar(printMenuBar);
    printAction = printMenuBar->addAction(QStringLiteral("Drukuj"));
    printAction->setObjectName(QString::fromLatin1(names::taskTable::printAction));
    printAction->setShortcut(QKeySequence::Print);
    connect(printAction, &QAction::triggered, this, &TaskTableWindow::printReport);

    const FontScale scale = FontScale::forWindow(client->size(), printMenuBar->sizeHint().height());
    scale.apply(client);
    taskGrid->setColumnWidth(0, scale.sx(32));
    taskGrid->setColumnWidth(1, scale.sx(653));
    // Ten rows of 24 pixels and their dividing lines fill the 249 pixels (at
    // the default font).
    for (int row = 0; row < Rows; ++row)
        taskGrid->setRowHeight(row, row + 1 < Rows ? scale.sy(25 * (row + 1)) - scale.sy(25 * row)
                                                   : scale.sy(249) - scale.sy(25 * row));
}

TaskTableWindow::~TaskTableWindow() = default;

void TaskTableWindow::takeOver(const Kept& kept)
{
    taskGrid->setCurrentCell(kept.selectedRow, 0);
    m_selectedRow = kept.selectedRow;
    m_indentPoints = kept.indentPoints;
}

void TaskTableWindow::setCentreOver(QWidget* window)
{
    m_centring->centreOverAtNextShowing(window);
}

void TaskTableWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    taskGrid->setAccessibleName(QString::fromStdString(
        plumtick::accessibleName(AccessibleName::TaskTable, m_context.catalogue.language())));
    fillTable();
}

// Pending events run once per slot, so a reminder may fire while the table
// fills; each row shows its slot as it was when its turn came.
void TaskTableWindow::fillTable()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    runGuarded(this, [this] {
        for (int row = 0; row < Rows; ++row)
            for (int column = 0; column < 2; ++column) {
                taskGrid->item(row, column)->setText(QString());
                taskGrid->item(row, column)->setData(Qt::AccessibleTextRole, QVariant());
            }
        const MeasureText measure = canvasMeasure(m_context.mainWindow);
        int next = 0;
        for (int slot = 1; slot <= SlotCount; ++slot) {
            QCoreApplication::processEvents();
            const auto row = taskRow(m_key, slot, m_context.catalogue, measure);
            if (!row)
                continue;
            taskGrid->item(next, 0)->setText(QString::fromStdString(row->number));
            taskGrid->item(next, 1)->setText(QString::fromStdString(row->task));
            // The row shows the task cut to the column; a screen reader
            // hears it whole, with its time and repetition.
            taskGrid->item(next, 1)->setData(Qt::AccessibleTextRole,
                                             QString::fromStdString(row->spoken));
            ++next;
        }
    });
    update();
    look::restoreStartupCursor();
}

void TaskTableWindow::openSelectedRow()
{
    runGuarded(this, [this] {
        const auto slot = rowSlot(taskGrid->item(m_selectedRow, 0)->text().toStdString());
        if (!slot)
            return;
        hide();
        emit slotChosen(*slot);
    });
}

// F10 takes the keyboard to "Drukuj" as in the main window; Esc closes the
// table as its close box does.
void TaskTableWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F10 && event->modifiers() == Qt::NoModifier) {
        printMenuBar->takeKeyboard(printAction);
        return;
    }
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

bool TaskTableWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == taskGrid && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            openSelectedRow();
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void TaskTableWindow::printReport()
{
    runGuarded(this, [this] {
        m_indentPoints += IndentStepPoints;
        const std::vector<std::string> lines = taskReportLines(m_key, m_context.catalogue);
        showReport(lines);
        if (lines.empty()) {
            m_context.alert(Message::TableEmpty);
            return;
        }
        if (!printOnDefaultPrinter(*reportText->document(), m_indentPoints))
            m_context.alert(Message::CannotPrint);
    });
}

// Every print indents the report a step further on both sides, as the box
// keeps its paragraph format from one print to the next.
void TaskTableWindow::showReport(const std::vector<std::string>& lines)
{
    QStringList text;
    for (const auto& line : lines)
        text << QString::fromStdString(line);
    reportText->document()->setDefaultFont(reportFont());
    reportText->setPlainText(text.join(QLatin1Char('\n')));
    indentReport(*reportText->document(), documentUnits(m_indentPoints));
}

} // namespace plumtick
